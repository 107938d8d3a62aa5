#pragma once
// The frame of every base form of the add-on: the 50-pixel header bar pnlToolbar (RGB 203, 117,
// 117) with the menu picture imgMenu at (10, 10) and the title lblTitle at (68, 12), and under it
// on the left the side menu SV listing the form's actions (catMenuItems), 190 pixels wide open and
// 50 closed; the client area Contenu fills the rest. A click on the menu picture closes the menu
// when it is open and opens it otherwise; the captions show only while it is open.
//
// A derived screen sets the title (lblTitle), fills Contenu and connects the inherited actions
// (found by name among ActionList1's children, or through the base form's members). The form is
// freed when it closes only when it was opened through CreerFicheSelect.

#include "ComposantsComplement.h"

#include <QAction>
#include <QDialog>
#include <QKeySequence>

class TCadreComplement : public QDialog {
    Q_OBJECT
public:
    static constexpr int HauteurBandeau = 50;
    static constexpr int LargeurOuverte = 190;
    static constexpr int LargeurCompacte = 50;

    TPanel* const pnlToolbar;
    QLabel* const imgMenu;
    TLabel* const lblTitle;
    TSplitView* const SV;
    TCategoryButtons* const catMenuItems;
    // The owner of the form's actions.
    QObject* const ActionList1;
    QWidget* const Contenu;

    // "CLÔTURER EXERCICE" (Ctrl+C), "VALIDATION ECRITURES", "SUPPRIMER" and "FERMER": defined by
    // the entry, list and confirmation forms only (null elsewhere), without a handler except
    // "FERMER", which closes the forms that list it.
    QAction* ActCloturerExercice = nullptr;
    QAction* ActValidationEcritures = nullptr;
    QAction* ActSupprimer = nullptr;
    QAction* ActFermer = nullptr;

    // The menu picture's click.
    void BasculerMenu();

protected:
    // Design size of the form.
    TCadreComplement(QSize Taille, QWidget* parent);

    // A new action of the form, named Act followed by Nom, with its caption, its icon of the
    // image collection and its shortcut; listed in the side menu when DansMenu.
    QAction* AjouterAction(const QString& Nom, const QString& Legende, const QString& Icone, const QKeySequence& Raccourci, bool DansMenu);
    // The actions the base forms share, listed in the menu: "SAUVEGARDER" (Ctrl+Insert),
    // "ANNULER" with its shortcut, "VALIDER".
    QAction* ActionSauvegarder();
    QAction* ActionAnnuler(const QKeySequence& Raccourci);
    QAction* ActionValider();

    // The widget fills the client area.
    void RemplirContenu(QWidget* Widget);
    // The next action of the menu starts a new group.
    void SeparerGroupe();

    // The four actions above, "SUPPRIMER" listed in the menu when asked, "FERMER" listed in a
    // group of its own and closing the form when asked.
    void AjouterActionsGestion(bool SupprimerDansMenu, bool FermerDansMenu);

    // After a menu-picture click, the menu on its way to open (true) or to close.
    virtual void MenuBascule(bool Ouvert);

    bool eventFilter(QObject* objet, QEvent* event) override;
    // At its first showing the form takes the add-on's look; a derived screen opens its data
    // after this, since the look closes the form's queries.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Disposer();
    bool style_ = false;
};
