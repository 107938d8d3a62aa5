#pragma once
// A prepared page: what to draw, in layout pixels from the top left corner of the paper, kept in
// memory so that the same page prints, previews and exports alike.

#include <functional>
#include <vector>

class QPainter;

// One drawing step. The painter is in layout pixels; a step leaves its state as it found it.
using TOperation = std::function<void(QPainter& Peintre)>;

using TPageImprimee = std::vector<TOperation>;

inline void DessinerPage(const TPageImprimee& Page, QPainter& Peintre)
{
    for (const TOperation& operation : Page)
        operation(Peintre);
}
