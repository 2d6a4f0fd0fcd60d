#pragma once
// The song store's catalogue ("catalogue.json" at the store's base URL): one entry per asset with
// its runtime key, the file name under the base URL (also its name in the cache folder), its size
// in bytes and its SHA-256 as 64 hex digits.
//
//   {"assets": [{"key": "song_tide", "file": "tide.ogg", "size": 301234, "sha256": "9f2c..."}]}
//
// The catalogue comes from outside: an entry whose key or file is not a plain name (so that it
// could name a path outside the cache folder), whose size is not a positive count of at most
// max_asset_bytes or whose digest is not 64 hex digits is reported and left out. The reports are
// returned, not logged: the loader reads the catalogue again at every retry and logs each distinct
// report once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct AssetCatalogueEntry {
    std::string key;
    std::string file;
    int64_t size = 0;
    std::string sha256;  // lower-case hex
};

struct AssetCatalogue {
    static constexpr int64_t max_asset_bytes = 64ll << 20;
    static constexpr size_t max_catalogue_bytes = 1u << 20;

    std::vector<AssetCatalogueEntry> entries;
    std::vector<std::string> errors;
    bool readable = false;  // the text was a catalogue at all

    const AssetCatalogueEntry* find(std::string_view key) const;
};

AssetCatalogue asset_catalogue_parse(std::string_view text, const std::string& name);

// A file name with no folder part: letters, digits, "_", "-" and dots, not starting with a dot.
bool is_plain_file_name(std::string_view name);
