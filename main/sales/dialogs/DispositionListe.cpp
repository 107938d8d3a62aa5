/*
 * Arranges widgets the caller has already made into two layouts for a list page; both are returned
 * without a parent, so the caller must insert them in its own layout, which then owns them.
 */
#include "DispositionListe.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

QHBoxLayout* LigneRecherches(const QTableView& Grille, std::initializer_list<QLineEdit*> Boites)
{
    auto* ligne = new QHBoxLayout;
    ligne->setContentsMargins(Grille.frameWidth(), 0, 0, 0);
    ligne->setSpacing(0);
    for (QLineEdit* boite : Boites)
        ligne->addWidget(boite);
    // Takes the leftover width, so that the boxes stay packed at the left over their columns.
    ligne->addStretch();
    return ligne;
}

QHBoxLayout* GrilleEtBoutons(QTableView* Grille, std::initializer_list<QPushButton*> Boutons, QPushButton* Fermer)
{
    auto* droite = new QVBoxLayout;
    for (QPushButton* bouton : Boutons)
        droite->addWidget(bouton);
    droite->addStretch();
    droite->addWidget(Fermer);
    auto* centre = new QHBoxLayout;
    centre->addWidget(Grille, 1);
    centre->addLayout(droite);
    return centre;
}
