#pragma once
// The base of the add-on's list/detail screens, 887×505: "CREER" (Ctrl+Insert), "MODIFIER"
// (Ctrl+M), "SUPPRIMER", then "FERMER" in the side menu, and the two-page pager TabPage: the list
// AdvListe (the grid DbgListe and the four navigation buttons) and the detail AdvDetail (the bar
// with BtnRetourListe, the screen's fields in ZoneDetail, "* champs obligatoires", BtnEnregistrer
// and BtnAnnuler). On show the list page comes up; closing the side menu widens the grid's LIBELLE
// column by 140 pixels at 96 dots per inch, opening it narrows it back.
//
// A derived screen calls AfficherListe with its query, keeps HNouveau and HWModification, and
// connects the actions and the detail's buttons to the routines of UHeritage.

#include "CadreComplement.h"
#include "NavigationListe.h"

class TDataSet;

class TFrmListeDetail : public TCadreComplement {
    Q_OBJECT
public:
    explicit TFrmListeDetail(QWidget* parent = nullptr);

    QAction* const ActCreer;
    QAction* const ActModifier;

    TAdvSmoothTabPager* const TabPage;
    TAdvSmoothTabPage* const AdvListe;
    TAdvSmoothTabPage* const AdvDetail;
    TDBAdvGrid* const DbgListe;
    const BoutonsNavigation Navigation;
    TAdvGlowButton* const BtnRetourListe;
    QWidget* const ZoneDetail;
    TLabel* const LblChampsObligatoires;
    TAdvGlowButton* const BtnEnregistrer;
    TAdvGlowButton* const BtnAnnuler;

    bool HNouveau = false;
    bool HWModification = false;

    // The grid shows those fields of the query under those titles, the navigation buttons move it.
    void AfficherListe(TDataSet& Requete, const QStringList& Champs, const QStringList& Titres);

    // How much the LIBELLE column widens when the menu closes, at that many dots per inch.
    static int ElargissementLibelle(int PointsParPouce);

protected:
    void showEvent(QShowEvent* event) override;
    // The screen handles no key of its own: Escape does not close it.
    void keyPressEvent(QKeyEvent* event) override;
    void MenuBascule(bool Ouvert) override;
};
