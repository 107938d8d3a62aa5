#include "Page.h"

#include <QPainter>

void TPageImprimee::Ajouter(const QPointF& Origine, TOperation Operation)
{
    etapes_.emplace_back(TOperationPlacee{Origine, std::move(Operation)});
}

void TPageImprimee::Ajouter(TTextePose Texte)
{
    etapes_.emplace_back(std::move(Texte));
}

void TPageImprimee::Dessiner(QPainter& Peintre) const
{
    Peintre.save();
    for (const auto& etape : etapes_) {
        if (const auto* texte = std::get_if<TTextePose>(&etape)) {
            texte->texte.Dessiner(Peintre, texte->origine, texte->couleur);
            continue;
        }
        const TOperationPlacee& placee = std::get<TOperationPlacee>(etape);
        Peintre.save();
        Peintre.translate(placee.origine);
        placee.operation(Peintre);
        Peintre.restore();
    }
    Peintre.restore();
}
