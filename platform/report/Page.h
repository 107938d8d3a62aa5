#pragma once
// A prepared page: what to draw, in layout pixels from the top left corner of the paper, kept in
// memory so that the same page prints, previews and exports alike.

#include "Texte.h"

#include <QPointF>

#include <functional>
#include <variant>
#include <vector>

class QPainter;

// One drawing step. The painter is in layout pixels; a step leaves its state as it found it.
using TOperation = std::function<void(QPainter& Peintre)>;

class TPageImprimee {
public:
    // A step drawn from Origine; the texts, the bulk of a page, are kept as their layouts alone.
    void Ajouter(const QPointF& Origine, TOperation Operation);
    void Ajouter(TTextePose Texte);

    // Every step in order; the painter is left as it was found.
    void Dessiner(QPainter& Peintre) const;

private:
    struct TOperationPlacee {
        QPointF origine;
        TOperation operation;
    };
    std::vector<std::variant<TTextePose, TOperationPlacee>> etapes_;
};
