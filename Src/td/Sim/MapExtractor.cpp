/*
 * Builds a node for every point of the level, listing as neighbours the far ends of all links that
 * touch it, then runs Dijkstra over those nodes. Nodes live in a vector and are found by point id
 * with a linear search. previous holds vector indices, not ids, and the route is read back from
 * the goal through previous.
 */
#include "td/Sim/MapExtractor.h"

#include "td/Sim/TDLevel.h"

#include <algorithm>
#include <cmath>

void MapExtractor::extract(const TDLevel& map)
{
    nodes.clear();
    nodes.reserve(map.points.size());
    for (const auto& point : map.points)
    {
        RouteNode node;
        node.point = point.get();
        for (const auto& link : map.links)
        {
            // Each link joins both its ends; the find keeps a point listed once even when several
            // links join the same pair.
            if (link->sid == point->id && std::find(node.neighbours.begin(), node.neighbours.end(), link->eid) == node.neighbours.end())
                node.neighbours.push_back(link->eid);
            if (link->eid == point->id && std::find(node.neighbours.begin(), node.neighbours.end(), link->sid) == node.neighbours.end())
                node.neighbours.push_back(link->sid);
        }
        nodes.push_back(std::move(node));
    }
}

namespace
{
int nodeIndex(const std::vector<RouteNode>& nodes, int32_t id)
{
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].point->id == id)
            return static_cast<int>(i);
    return -1;
}

float cost(const TDLevel& map, const TDPoint& a, const TDPoint& b)
{
    if (!map.linkBetween(a.id, b.id))
        return -1.0f;
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
}
} // namespace

std::vector<int32_t> findRoute(const TDLevel& map, int32_t start, int32_t goal)
{
    MapExtractor extractor;
    extractor.extract(map);
    std::vector<RouteNode>& nodes = extractor.nodes;
    const int startIndex = nodeIndex(nodes, start);
    const int goalIndex = nodeIndex(nodes, goal);
    if (startIndex < 0 || goalIndex < 0)
        return {start};

    // Every other node starts at 10000000, below the selection threshold 10000001, so unreached
    // nodes are still picked and the loop ends only when every node is visited.
    nodes[static_cast<size_t>(startIndex)].distance = 0.0f;
    int current = startIndex;
    while (current >= 0)
    {
        RouteNode& node = nodes[static_cast<size_t>(current)];
        node.visited = true;
        for (int32_t id : node.neighbours)
        {
            const int next = nodeIndex(nodes, id);
            if (next < 0)
                continue;
            RouteNode& other = nodes[static_cast<size_t>(next)];
            if (other.visited)
                continue;
            // Only a strictly smaller sum updates a neighbour, so among equal routes the first one
            // found is kept.
            const float sum = node.distance + cost(map, *node.point, *other.point);
            if (sum < other.distance)
            {
                other.distance = sum;
                other.previous = current;
            }
        }
        current = -1;
        float best = 10000001.0f;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (!nodes[i].visited && nodes[i].distance < best)
            {
                best = nodes[i].distance;
                current = static_cast<int>(i);
            }
    }

    // An unreached goal keeps previous at -1; a goal equal to the start has no predecessor but
    // still gives the one-point route.
    if (goalIndex != startIndex && nodes[static_cast<size_t>(goalIndex)].previous < 0)
        return {start};
    std::vector<int32_t> route;
    // The chain of predecessors cannot be longer than the node list; the bound keeps
    // a corrupt chain from looping.
    for (int i = goalIndex; i >= 0 && route.size() <= nodes.size(); i = nodes[static_cast<size_t>(i)].previous)
        route.push_back(nodes[static_cast<size_t>(i)].point->id);
    // The chain is collected goal first, so it is reversed into start-to-goal order.
    std::reverse(route.begin(), route.end());
    return route;
}
