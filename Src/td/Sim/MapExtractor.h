// Route search over the path network: a Dijkstra search on a graph built fresh
// from the level for each search. Links join their points both ways; a link's cost
// is the straight distance between its points; ties go to the earlier point.
#pragma once

#include <cstdint>
#include <vector>

class TDLevel;
class TDPoint;

struct RouteNode
{
    const TDPoint* point = nullptr;
    int previous = -1; // index of the node it was reached from
    float distance = 10000000.0f;
    bool visited = false;
    std::vector<int32_t> neighbours; // point ids
};

class DijkstraDataExtractor
{
public:
    virtual ~DijkstraDataExtractor() = default;
    // Builds the nodes of the search from the map.
    virtual void extract(const TDLevel& map) = 0;

    std::vector<RouteNode> nodes;
};

class MapExtractor : public DijkstraDataExtractor
{
public:
    void extract(const TDLevel& map) override;
};

// Point ids from start to goal inclusive. When the goal cannot be reached (or
// either id is unknown) the route holds only the start.
std::vector<int32_t> findRoute(const TDLevel& map, int32_t start, int32_t goal);
