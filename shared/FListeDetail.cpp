/*
 * Assembles a two-page screen, a grid with navigation buttons and a detail area, for derived
 * screens to fill and connect. The query arrives later through AfficherListe, which ties grid and
 * buttons to it; until then the grid has no fields to adjust. Showing the screen goes back to the
 * list, and opening or closing the side menu changes the width of one column.
 */
#include "FListeDetail.h"

#include "CouleursComplement.h"
#include "DataSetModel.h"
#include "UHeritage.h"

#include <QKeyEvent>

namespace {

TAdvSmoothTabPage* Page(const char* nom)
{
    auto* page = new TAdvSmoothTabPage;
    page->setObjectName(QLatin1String(nom));
    Regler(*page, "Color", Couleurs::Blanc());
    return page;
}

TAdvGlowButton* Bouton(QWidget* parent, const char* nom, const QString& texte, const QString& bulle, QRect place)
{
    auto* bouton = new TAdvGlowButton(texte, parent);
    bouton->setObjectName(QLatin1String(nom));
    bouton->setToolTip(bulle);
    bouton->setGeometry(place);
    return bouton;
}

} // namespace

// Members are initialised in the order of their declaration, and the pages have to come before the
// grid, buttons and labels that take them as parents.
TFrmListeDetail::TFrmListeDetail(QWidget* parent)
    : TCadreComplement(QSize(887, 505), parent)
    , ActCreer(AjouterAction(
          QStringLiteral("Creer"), QStringLiteral("CREER"), QStringLiteral("Icone-plus-black"), QKeySequence(Qt::CTRL | Qt::Key_Insert), true))
    , ActModifier(AjouterAction(
          QStringLiteral("Modifier"), QStringLiteral("MODIFIER"), QStringLiteral("icone-modifier-black"), QKeySequence(Qt::CTRL | Qt::Key_M), true))
    , TabPage(new TAdvSmoothTabPager)
    , AdvListe(Page("AdvListe"))
    , AdvDetail(Page("AdvDetail"))
    , DbgListe(new TDBAdvGrid(AdvListe))
    , Navigation(CreerBoutonsNavigation(AdvListe, QPoint(10, 415)))
    , BtnRetourListe(Bouton(AdvDetail, "BtnRetourListe", QStringLiteral("Retour à la liste"), {}, QRect(10, 8, 160, 30)))
    , ZoneDetail(new QWidget(AdvDetail))
    , LblChampsObligatoires(new TLabel(QStringLiteral("* champs obligatoires"), AdvDetail))
    , BtnEnregistrer(
          Bouton(AdvDetail, "BtnEnregistrer", QStringLiteral("Enregistrer"), QStringLiteral("Enregistrer votre saisie"), QRect(480, 410, 100, 30)))
    , BtnAnnuler(Bouton(AdvDetail, "BtnAnnuler", QStringLiteral("Annuler"), QStringLiteral("Annuler votre saisie"), QRect(590, 410, 100, 30)))
{
    AjouterActionsGestion(true, true);
    TabPage->setObjectName(QStringLiteral("TabPage"));
    // Page indexes follow the order of these two calls, and showEvent selects the list by index.
    TabPage->addWidget(AdvListe);
    TabPage->addWidget(AdvDetail);
    RemplirContenu(TabPage);
    DbgListe->setObjectName(QStringLiteral("DbgListe"));
    DbgListe->setGeometry(10, 10, 677, 395);
    ZoneDetail->setObjectName(QStringLiteral("ZoneDetail"));
    ZoneDetail->setGeometry(10, 46, 677, 354);
    LblChampsObligatoires->setObjectName(QStringLiteral("LblChampsObligatoires"));
    LblChampsObligatoires->setGeometry(10, 418, 200, 20);
}

void TFrmListeDetail::AfficherListe(TDataSet& Requete, const QStringList& Champs, const QStringList& Titres)
{
    LierNavigation(Navigation, Requete, *DbgListe, Champs, Titres);
}

// Multiplies before dividing, to keep the precision of the integer division: 120 dots per inch
// gives 16800 / 96 = 175, and 96 gives 140.
int TFrmListeDetail::ElargissementLibelle(int PointsParPouce)
{
    return 140 * PointsParPouce / 96;
}

void TFrmListeDetail::showEvent(QShowEvent* event)
{
    ColorGlassButton(*BtnEnregistrer);
    ColorGlassButton(*BtnAnnuler);
    ColorGlassBtnListe(*BtnRetourListe, QColor(30, 144, 255));
    // Runs at each show event, so a screen hidden on its detail page comes back on the list.
    TabPage->setCurrentIndex(Heritage::PageListe);
    TCadreComplement::showEvent(event);
}

void TFrmListeDetail::keyPressEvent(QKeyEvent* event)
{
    // Returning before the base class keeps QDialog from closing the screen, and ignore() marks
    // the key as unhandled.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    TCadreComplement::keyPressEvent(event);
}

// The step is added to the current width, so a width the user has dragged is kept. At 96 dots per
// inch, a column of 200 goes to 340 when the menu closes and back to 200 when it opens. This
// relies on openings and closings alternating: two closings in a row would widen it twice.
void TFrmListeDetail::MenuBascule(bool Ouvert)
{
    // The cast gives null when the grid has no model or one of another type, and the menu then
    // changes nothing.
    const auto* modele = qobject_cast<const DataSetModel*>(DbgListe->model());
    if (!modele)
        return;
    for (int c = 0; c < modele->columnCount(); ++c) {
        const TField* champ = modele->FieldAt(c);
        if (!champ || champ->FieldName().compare(QLatin1String("LIBELLE"), Qt::CaseInsensitive) != 0)
            continue;
        const int ecart = ElargissementLibelle(logicalDpiX());
        DbgListe->setColumnWidth(c, DbgListe->columnWidth(c) + (Ouvert ? -ecart : ecart));
    }
}
