#include "ColonnesGrille.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

struct Besoin {
    int Largeur = 0;
    QString Texte;
};

// The widest of the column's heading and values, and the room it needs.
Besoin Mesurer(const QTableView& Grille, int Colonne)
{
    const QAbstractItemModel& modele = *Grille.model();
    const QHeaderView& entete = *Grille.horizontalHeader();
    const QString titre = modele.headerData(Colonne, Qt::Horizontal).toString();
    // A heading is written in bold over the selected row's columns.
    QFont police = entete.font();
    police.setBold(entete.highlightSections());
    Besoin besoin{QFontMetrics(police).horizontalAdvance(titre) + 2 * entete.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &entete), titre};
    const QStyle& style = *Grille.style();
    const int marge = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &Grille) + 1;
    for (int ligne = 0; ligne < modele.rowCount(); ++ligne) {
        const QModelIndex cellule = modele.index(ligne, Colonne);
        const QString texte = cellule.data(Qt::DisplayRole).toString();
        int largeur = 2 * marge + Grille.fontMetrics().horizontalAdvance(texte);
        if (cellule.data(Qt::CheckStateRole).isValid())
            largeur += style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &Grille) + (texte.isEmpty() ? 0 : 2 * marge);
        if (largeur > besoin.Largeur)
            besoin = {largeur, texte};
    }
    return besoin;
}

} // namespace

void VerifierColonnes(const QTableView& Grille, const std::vector<ColonneAttendue>& Colonnes)
{
    const QHeaderView& entete = *Grille.horizontalHeader();
    ASSERT_EQ(Grille.model()->columnCount(), int(Colonnes.size())) << Grille.objectName().toStdString();
    for (int colonne = 0; colonne < int(Colonnes.size()); ++colonne) {
        const ColonneAttendue& attendue = Colonnes[colonne];
        SCOPED_TRACE(Grille.objectName().toStdString() + " colonne " + std::to_string(colonne));
        EXPECT_EQ(Grille.model()->headerData(colonne, Qt::Horizontal).toString(), attendue.Titre);
        EXPECT_EQ(entete.isSectionHidden(colonne), attendue.Largeur == 0);
        if (attendue.Largeur == 0)
            continue;
        const Besoin besoin = Mesurer(Grille, colonne);
        const int largeur = entete.sectionSize(colonne);
        EXPECT_GE(largeur, besoin.Largeur) << '"' << besoin.Texte.toStdString() << '"';
        // A given width grows only for a text that needs more.
        if (besoin.Largeur < attendue.Largeur) {
            EXPECT_EQ(largeur, attendue.Largeur) << '"' << besoin.Texte.toStdString() << "\" " << besoin.Largeur;
        }
    }
}
