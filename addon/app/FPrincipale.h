#pragma once
// The add-on's main window: four tiles and the side menu open its screens, showing it refreshes
// the URSSAF account state of the registered clients, and closing it backs the database up. The
// window is dimmed while a screen it opened is shown. The main program has a window of the same
// name; this one lives in the namespace Complement.

#include "CadreComplement.h"

namespace Complement {

class TFrmPrincipale : public TCadreComplement {
    Q_OBJECT
public:
    explicit TFrmPrincipale(QWidget* parent = nullptr);
    ~TFrmPrincipale() override;

    TAdvGlowButton* const BtnInscrireClient;
    TAdvGlowButton* const BtnObtenirStatusClient;
    TAdvGlowButton* const BtnTransmettreDDE;
    TAdvGlowButton* const BtnInfosDDE;

    QAction* ActParametrage = nullptr;
    QAction* ActEntreprisesAdh = nullptr;
    QAction* ActPlanning = nullptr;
    QAction* ActDashBoard = nullptr;
    QAction* ActAttestationsFiscales = nullptr;
    QAction* ActAide = nullptr;
    QAction* ActQuitter = nullptr;

    // While true, the window is dimmed (a screen it opened is shown).
    bool Grise() const;

    void BtnInscrireClientClick();
    void BtnObtenirStatusClientClick();
    void BtnTransmettreDDEClick();
    void BtnInfosDDEClick();
    void ActParametrageExecute();
    void ActEntreprisesAdhExecute();
    void ActAideExecute();

protected:
    void MenuBascule(bool Ouvert) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    friend class TGrisement;
    void SetGrise(bool Grise);
    // The tile's colours under the mouse or at rest.
    void Survoler(TAdvGlowButton& Bouton, bool Dessus);
    TAdvGlowButton* Tuile(int Rang, const char* Nom, const QString& Libelle, const QString& Bulle);
    // The first show: the contacts of the registered clients, then their states.
    void FormShow();
    void MajStatutsClients();
    // The backup on closing, whatever closes the window.
    void SauvegarderEnFermant();

    QWidget* voile_;
    bool montree_ = false;
    bool fermee_ = false;
};

// Dims the window for the life of the object.
class TGrisement {
public:
    explicit TGrisement(TFrmPrincipale& Fenetre);
    ~TGrisement();
    TGrisement(const TGrisement&) = delete;
    TGrisement& operator=(const TGrisement&) = delete;

private:
    TFrmPrincipale& fenetre_;
};

inline TFrmPrincipale* FrmPrincipale = nullptr;

} // namespace Complement
