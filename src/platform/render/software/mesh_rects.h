// Engine-internal, for the software renderer only: a mesh's triangles read two by two as SDL's
// software renderer reads them, so that each pair it would draw as an upright rectangle of one
// colour (a UI quad, an unturned particle) can be drawn by the engine's own pixel path instead,
// and the triangles between such pairs go to the renderer as they are, in the same order.
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

namespace lava {

struct MeshPiece {
    // A rectangle from the vertex at its top left to the one at its bottom right; or a run of
    // count triangles from the first, as they stand in the indices.
    bool rectangle;
    int topLeft, bottomRight;
    int first, count;
};

// The mesh's pieces in drawing order, into pieces (cleared first). Every index must be one of
// the vertices'.
void SplitMesh(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
               std::vector<MeshPiece>& pieces);

// Two triangles that SDL would draw one by one but that fill an upright rectangle between them,
// in one colour: its pixels, and with a picture the source pixels its top left and bottom right
// corners take, as SDL's triangles count them.
struct TriangleRect {
    SDL_Rect area;
    SDL_Color colour;
    SDL_Point from, to;
};

// Whether the two triangles at six indices make such a rectangle; pictureWidth is 0 for none.
bool TrianglesAsRect(std::span<const SDL_Vertex> vertices, const int* six, int pictureWidth,
                     int pictureHeight, TriangleRect& rect);

}  // namespace lava
