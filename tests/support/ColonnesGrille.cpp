#include "ColonnesGrille.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>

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
            for (int colonne = 0; colonne < grille->model()->columnCount(); ++colonne) {
                if (grille->isColumnHidden(colonne))
                    continue;
                const Besoin besoin = Mesurer(*grille, colonne, debut, fin);
                if (grille->horizontalHeader()->sectionSize(colonne) < besoin.Largeur)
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
