/*
 * Checks how reported links between numbered cells grow into groups, and how those groups come
 * back as board positions. Some tests report links by hand and pin the order and counter of the
 * resulting group; others let the graph link equal neighbours on a board. A graph accumulates what
 * is reported to it, so separate cases use separate graphs. The expected lists are ordered: the
 * same cells joined in another order would fail.
 */
#include <gtest/gtest.h>

#include "model/connectivity_graph.hpp"
#include "test_boards.hpp"

using model::ConnectivityGraph;
using model::Position;
using model_test::make_board;

TEST(ConnectivityGraph, LinksMergeGroupsAndCountEachLinkOnce) {
    ConnectivityGraph graph;
    EXPECT_TRUE(graph.is_all_lines_have_proper_amount_of_edges());  // no groups
    graph.report_connected(1, 2, true);
    graph.report_connected(3, 4, true);
    EXPECT_EQ(graph.get_all_groups_amount(), 2);
    // The link between 2 and 3 merges the two groups. Their counters add up, 1 + 1 = 2, and this
    // report passes false, so it adds nothing.
    graph.report_connected(2, 3, false);
    ASSERT_EQ(graph.get_all_groups_amount(), 1);
    EXPECT_EQ(graph.groups()[0]._group, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(graph.groups()[0]._criterion_counter, 2);
    EXPECT_TRUE(graph.is_all_lines_have_proper_amount_of_edges());
    // A link inside one group changes only the counter.
    graph.report_connected(4, 1, true);
    EXPECT_EQ(graph.groups()[0]._group.size(), 4u);
    EXPECT_EQ(graph.groups()[0]._criterion_counter, 3);
    EXPECT_FALSE(graph.is_all_lines_have_proper_amount_of_edges());
}

TEST(ConnectivityGraph, JoiningOrderFollowsTheReports) {
    ConnectivityGraph graph;
    graph.report_connected(5, 6, false);
    graph.report_connected(7, 6, true);  // 7 joins the group of 6
    graph.report_connected(9, 8, false);
    graph.report_connected(8, 5, false);  // the group of 8 absorbs the group of 5
    ASSERT_EQ(graph.get_all_groups_amount(), 1);
    // The groups go from {5, 6} to {5, 6, 7}, with {9, 8} beside it; the last report puts 9, 8 in
    // front because 8 is named first.
    EXPECT_EQ(graph.groups()[0]._group, (std::vector<int32_t>{9, 8, 5, 6, 7}));
    EXPECT_EQ(graph.groups()[0]._criterion_counter, 1);
}

TEST(ConnectivityGraph, GroupsOfEqualNumbers) {
    const auto board = make_board({
        {"4", "4", "1", "4"},
        {"4", "4", "5", "5"},
        {"2", "1", "5", "3"},
    });
    ConnectivityGraph graph;
    graph.create_groups_by_number_values(board, false, 0);
    const auto groups = graph.get_all_groups_by_size(board, 3);
    ASSERT_EQ(groups.size(), 2u);  // the 2 x 2 fours and the L of fives; the lone four is in no group
    EXPECT_EQ(groups[0], (std::vector<Position>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(groups[1].size(), 3u);
    EXPECT_EQ(graph.get_all_groups_amount(), 2);
    // Cells are numbered row by row, so on this board of width 4 the cell (3, 0) has number 3.
    for (const auto& group : graph.groups()) EXPECT_FALSE(group.contains(3)) << "the lone four at (3, 0)";
    EXPECT_EQ(graph.get_all_groups_by_size(board, 4).size(), 1u);

    ConnectivityGraph filtered;
    filtered.create_groups_by_number_values(board, true, 3);
    EXPECT_EQ(filtered.get_all_groups_amount(), 0);
    ConnectivityGraph fives;
    fives.create_groups_by_number_values(board, true, 5);
    EXPECT_EQ(fives.get_all_groups_amount(), 1);
}

TEST(ConnectivityGraph, ProperLinesAreGroupsCountingTwo) {
    const auto board = make_board({{"1", "2", "3", "4"}, {"5", "6", "7", "8"}});
    ConnectivityGraph graph;
    graph.report_connected(0, 1, true);
    graph.report_connected(1, 2, true);  // counts 2: proper
    graph.report_connected(4, 5, true);  // counts 1: not proper
    const auto lines = graph.get_all_proper_lines(board);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (std::vector<Position>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(graph.get_all_proper_lines_members(board), lines[0]);
}
