/*
 * Turns the service's enum values into fixed text for log lines, and reads one of those enums back
 * from text. The status_name overloads share one shape: a switch with no default, then "Unknown"
 * for a value that fits no case. sign_in_status_from_name has no table of its own but compares
 * against what status_name returns, so writing and reading cannot drift apart. The returned
 * pointers are string literals: they stay valid for the whole run and must not be freed.
 */
#include "services/play_games_service.hpp"

// These strings are also an input format: services_settings_parse hands its sign_in_result text to
// sign_in_status_from_name, so rewording one changes which settings files are accepted.
const char* status_name(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::Canceled: return "Canceled";
    }
    return "Unknown";
}

const char* status_name(SavedGameRequestStatus status) {
    switch (status) {
        case SavedGameRequestStatus::Success: return "Success";
        case SavedGameRequestStatus::TimeoutError: return "TimeoutError";
        case SavedGameRequestStatus::InternalError: return "InternalError";
        case SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
        case SavedGameRequestStatus::BadInputError: return "BadInputError";
    }
    return "Unknown";
}

const char* status_name(SelectUIStatus status) {
    switch (status) {
        case SelectUIStatus::SavedGameSelected: return "SavedGameSelected";
        case SelectUIStatus::UserClosedUI: return "UserClosedUI";
        case SelectUIStatus::InternalError: return "InternalError";
        case SelectUIStatus::TimeoutError: return "TimeoutError";
        case SelectUIStatus::AuthenticationError: return "AuthenticationError";
        case SelectUIStatus::BadInputError: return "BadInputError";
    }
    return "Unknown";
}

const char* status_name(CommonStatusCode status) {
    switch (status) {
        case CommonStatusCode::Success: return "Success";
        case CommonStatusCode::SuccessCached: return "SuccessCached";
        case CommonStatusCode::InternalError: return "InternalError";
        case CommonStatusCode::Timeout: return "Timeout";
        case CommonStatusCode::NotAuthorized: return "NotAuthorized";
        case CommonStatusCode::ServiceMissing: return "ServiceMissing";
    }
    return "Unknown";
}

const char* status_name(ResponseStatus status) {
    switch (status) {
        case ResponseStatus::Success: return "Success";
        case ResponseStatus::SuccessWithStale: return "SuccessWithStale";
        case ResponseStatus::InternalError: return "InternalError";
        case ResponseStatus::NotAuthorized: return "NotAuthorized";
        case ResponseStatus::Timeout: return "Timeout";
        case ResponseStatus::NotSupported: return "NotSupported";
    }
    return "Unknown";
}

const char* status_name(VideoCaptureMode mode) {
    switch (mode) {
        // Unknown is an enumerator of its own here, so its text is the same as that of a value
        // outside the enum.
        case VideoCaptureMode::Unknown: return "Unknown";
        case VideoCaptureMode::File: return "File";
        case VideoCaptureMode::Stream: return "Stream";
    }
    return "Unknown";
}

const char* status_name(VideoQualityLevel quality) {
    switch (quality) {
        case VideoQualityLevel::Unknown: return "Unknown";
        case VideoQualityLevel::SD: return "SD";
        case VideoQualityLevel::HD: return "HD";
        case VideoQualityLevel::XHD: return "XHD";
        case VideoQualityLevel::FullHD: return "FullHD";
    }
    return "Unknown";
}

// The comparison is exact and case-sensitive: "Canceled" matches on the third try, "canceled"
// matches nothing. On false, out is left untouched, so a caller's default survives.
bool sign_in_status_from_name(const std::string& name, SignInStatus& out) {
    // The list is written by hand; a status added to the enum but not here would have a name that
    // is never recognised.
    for (const SignInStatus status : {SignInStatus::Success, SignInStatus::InternalError, SignInStatus::Canceled}) {
        if (name == status_name(status)) {
            out = status;
            return true;
        }
    }
    return false;
}
