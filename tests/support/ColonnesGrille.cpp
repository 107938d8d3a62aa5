#include "ColonnesGrille.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

struct Besoin {
    int Largeur = 0;
    QString Texte;
};

// The width of a text of one or more lines: that of its widest line.
int Largeur(const QFontMetrics& Mesure, const QString& Texte)
{
    int largeur = 0;
    for (const QString& ligne : Texte.split(QLatin1Char('\n')))
        largeur = std::max(largeur, Mesure.horizontalAdvance(ligne));
    return largeur;
}

// The widest of the column's heading and values (of the rows from Debut to Fin excluded, all of
// them without), and the room it needs.
Besoin Mesurer(const QTableView& Grille, int Colonne, int Debut = 0, int Fin = -1)
{
    const QAbstractItemModel& modele = *Grille.model();
    const QHeaderView& entete = *Grille.horizontalHeader();
    const QString titre = modele.headerData(Colonne, Qt::Horizontal).toString();
    // A heading is written in bold over the selected row's columns.
    QFont police = entete.font();
    police.setBold(entete.highlightSections());
    Besoin besoin{Largeur(QFontMetrics(police), titre) + 2 * entete.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &entete), titre};
    const QStyle& style = *Grille.style();
    const int marge = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &Grille) + 1;
    for (int ligne = Debut; ligne < (Fin < 0 ? modele.rowCount() : Fin); ++ligne) {
        const QModelIndex cellule = modele.index(ligne, Colonne);
        const QString texte = cellule.data(Qt::DisplayRole).toString();
        int largeur = 2 * marge + Largeur(Grille.fontMetrics(), texte);
        if (cellule.data(Qt::CheckStateRole).isValid())
            largeur += style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &Grille) + (texte.isEmpty() ? 0 : 2 * marge);
        if (largeur > besoin.Largeur)
            besoin = {largeur, texte};
    }
    return besoin;
}

// Whether each value of the column that its width cuts, in the rows from Debut to Fin excluded,
// shows whole in the tooltip of its cell, and its heading is whole.
bool ValeursEnInfobulle(QTableView& Grille, int Colonne, int Debut, int Fin)
{
    const QAbstractItemModel& modele = *Grille.model();
    const QHeaderView& entete = *Grille.horizontalHeader();
    const int largeur = entete.sectionSize(Colonne);
    const QString titre = modele.headerData(Colonne, Qt::Horizontal).toString();
    QFont police = entete.font();
    police.setBold(entete.highlightSections());
    if (Largeur(QFontMetrics(police), titre) + 2 * entete.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &entete) > largeur)
        return false;
    bool lisibles = true;
    for (int ligne = Debut; ligne < Fin && lisibles; ++ligne) {
        const QModelIndex cellule = modele.index(ligne, Colonne);
        const QString texte = cellule.data(Qt::DisplayRole).toString();
        if (Mesurer(Grille, Colonne, ligne, ligne + 1).Largeur <= largeur || texte.isEmpty())
            continue;
        const QRect zone = Grille.visualRect(cellule);
        QHelpEvent aide(QEvent::ToolTip, zone.center(), Grille.viewport()->mapToGlobal(zone.center()));
        QCoreApplication::sendEvent(Grille.viewport(), &aide);
        lisibles = QToolTip::isVisible() && QToolTip::text() == texte;
        QToolTip::hideText();
    }
    return lisibles;
}

} // namespace

void VerifierColonnes(QTableView& Grille, const std::vector<ColonneAttendue>& Colonnes)
{
    const QHeaderView& entete = *Grille.horizontalHeader();
    ASSERT_EQ(Grille.model()->columnCount(), int(Colonnes.size())) << Grille.objectName().toStdString();
    // The room the columns would take at their given widths, grown for their texts: past the
    // grid's edge, they narrow in proportion, each still as wide as its texts.
    std::vector<Besoin> besoins(Colonnes.size());
    int voulue = 0;
    for (int colonne = 0; colonne < int(Colonnes.size()); ++colonne)
        if (Colonnes[colonne].Largeur != 0) {
            besoins[colonne] = Mesurer(Grille, colonne);
            voulue += std::max(Colonnes[colonne].Largeur, besoins[colonne].Largeur);
        }
    const int vue = Grille.isVisible() ? Grille.viewport()->width() : std::numeric_limits<int>::max();
    // A column narrower than its given width, though its texts need less, was narrowed to fit:
    // only a grid its columns fill narrows them.
    bool reduite = voulue > vue;
    int occupee = 0;
    for (int colonne = 0; colonne < int(Colonnes.size()); ++colonne) {
        if (Colonnes[colonne].Largeur == 0)
            continue;
        occupee += entete.sectionSize(colonne);
        reduite = reduite || (besoins[colonne].Largeur < Colonnes[colonne].Largeur && entete.sectionSize(colonne) < Colonnes[colonne].Largeur);
    }
    if (reduite) {
        EXPECT_GE(occupee, vue - 2 * int(Colonnes.size())) << Grille.objectName().toStdString() << " narrowed with room left";
    }
    int necessaire = 0;
    for (const Besoin& besoin : besoins)
        necessaire += besoin.Largeur;
    // Texts that cannot all stand whole side by side: a value cut shows whole in its tooltip.
    const bool tropLarges = necessaire > vue;
    // The scale of the narrowed columns, that of the least narrowed; a column a few pixels wider
    // than its texts stands at the grid's own measure of them, not at the scale.
    const auto aLEchelle = [&](int Colonne) { return entete.sectionSize(Colonne) > besoins[Colonne].Largeur + 3; };
    double echelle = 0;
    for (int colonne = 0; colonne < int(Colonnes.size()); ++colonne)
        if (reduite && Colonnes[colonne].Largeur > besoins[colonne].Largeur && aLEchelle(colonne))
            echelle = std::max(echelle, double(entete.sectionSize(colonne)) / Colonnes[colonne].Largeur);
    for (int colonne = 0; colonne < int(Colonnes.size()); ++colonne) {
        const ColonneAttendue& attendue = Colonnes[colonne];
        SCOPED_TRACE(Grille.objectName().toStdString() + " colonne " + std::to_string(colonne));
        EXPECT_EQ(Grille.model()->headerData(colonne, Qt::Horizontal).toString(), attendue.Titre);
        EXPECT_EQ(entete.isSectionHidden(colonne), attendue.Largeur == 0);
        if (attendue.Largeur == 0)
            continue;
        const Besoin& besoin = besoins[colonne];
        const int largeur = entete.sectionSize(colonne);
        if (largeur < besoin.Largeur && tropLarges) {
            EXPECT_TRUE(ValeursEnInfobulle(Grille, colonne, 0, Grille.model()->rowCount())) << '"' << besoin.Texte.toStdString() << '"';
        } else {
            EXPECT_GE(largeur, besoin.Largeur) << '"' << besoin.Texte.toStdString() << '"';
        }
        EXPECT_LE(entete.sectionPosition(colonne) + largeur, vue) << "viewport " << vue;
        // A given width grows only for a text that needs more; narrowed, it keeps its proportion
        // to the others given.
        if (besoin.Largeur < attendue.Largeur && !reduite) {
            EXPECT_EQ(largeur, attendue.Largeur) << '"' << besoin.Texte.toStdString() << "\" " << besoin.Largeur;
        } else if (besoin.Largeur < attendue.Largeur && !tropLarges) {
            EXPECT_LE(largeur, attendue.Largeur);
            if (aLEchelle(colonne)) {
                EXPECT_NEAR(largeur, attendue.Largeur * echelle, 2) << "scale " << echelle;
            }
        }
    }
}

void VerifierColonnes(QTableView& Grille, const QList<int>& Largeurs)
{
    std::vector<ColonneAttendue> colonnes;
    for (int colonne = 0; colonne < Grille.model()->columnCount(); ++colonne)
        colonnes.push_back({Grille.model()->headerData(colonne, Qt::Horizontal).toString(),
            colonne < Largeurs.size() && Largeurs[colonne] >= 0 ? Largeurs[colonne] : Grille.isColumnHidden(colonne) ? 0 : -1});
    VerifierColonnes(Grille, colonnes);
}

QStringList ColonnesCoupees(const QWidget& Fenetre)
{
    QStringList coupees;
    for (QTableView* grille : Fenetre.findChildren<QTableView*>()) {
        if (!grille->isVisibleTo(&Fenetre) || grille->model() == nullptr)
            continue;
        // Page by page, as the user scrolls down: the rows in view are read in full.
        QScrollBar& defilement = *grille->verticalScrollBar();
        defilement.setValue(defilement.minimum());
        for (;;) {
            const int debut = std::max(0, grille->rowAt(0));
            const int derniere = grille->rowAt(grille->viewport()->height() - 1);
            const int fin = derniere < 0 ? grille->model()->rowCount() : derniere + 1;
            std::vector<Besoin> besoins(grille->model()->columnCount());
            int total = 0;
            for (int colonne = 0; colonne < grille->model()->columnCount(); ++colonne)
                if (!grille->isColumnHidden(colonne))
                    total += (besoins[colonne] = Mesurer(*grille, colonne, debut, fin)).Largeur;
            // Where the columns whole cannot fit side by side in the grid, a value may be cut if
            // its tooltip shows it whole.
            const bool tropLarges = total > grille->viewport()->width();
            for (int colonne = 0; colonne < grille->model()->columnCount(); ++colonne) {
                if (grille->isColumnHidden(colonne))
                    continue;
                const Besoin& besoin = besoins[colonne];
                if (grille->horizontalHeader()->sectionSize(colonne) < besoin.Largeur
                    && !(tropLarges && ValeursEnInfobulle(*grille, colonne, debut, fin)))
                    coupees << QStringLiteral("%1 / %2 / %3 : « %4 »")
                                   .arg(Fenetre.objectName(), grille->objectName(), grille->model()->headerData(colonne, Qt::Horizontal).toString(),
                                       besoin.Texte);
            }
            if (defilement.value() >= defilement.maximum())
                break;
            defilement.setValue(defilement.value() + std::max(1, defilement.pageStep()));
        }
        defilement.setValue(defilement.minimum());
    }
    coupees.removeDuplicates();
    return coupees;
}

QStringList ColonnesHorsVue(const QWidget& Fenetre)
{
    QStringList dehors;
    for (QAbstractItemView* liste : Fenetre.findChildren<QAbstractItemView*>()) {
        QHeaderView* entete = nullptr;
        if (auto* grille = qobject_cast<QTableView*>(liste))
            entete = grille->horizontalHeader();
        else if (auto* arbre = qobject_cast<QTreeView*>(liste); arbre && !arbre->isHeaderHidden())
            entete = arbre->header();
        if (entete == nullptr || !liste->isVisibleTo(&Fenetre) || liste->model() == nullptr)
            continue;
        // Layouts still pending give the list its width.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const int vue = liste->viewport()->width();
        for (int colonne = 0; colonne < entete->count(); ++colonne) {
            if (entete->isSectionHidden(colonne) || entete->sectionSize(colonne) == 0)
                continue;
            const int droite = entete->sectionPosition(colonne) + entete->sectionSize(colonne);
            if (droite > vue)
                dehors << QStringLiteral("%1 / %2 / %3 : %4 > %5")
                              .arg(Fenetre.objectName(), liste->objectName(), liste->model()->headerData(colonne, Qt::Horizontal).toString())
                              .arg(droite)
                              .arg(vue);
        }
    }
    return dehors;
}
