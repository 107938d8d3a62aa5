#pragma once
// The optional icons of the icon bar: the six choices kept in the settings section "icones", and
// the window "Affichage des menus" where the user ticks them.

#include <QDialog>

class QCheckBox;
class QPushButton;

// The six choices, always in this order: Article, Rarod, BdC, Bdc Fournisseurs, Fournisseurs, Stock.
struct TChoixIcones {
    bool Article = true;
    bool Rarod = true;
    bool BdC = true;
    bool BdcFournisseurs = true;
    bool Fournisseurs = true;
    bool Stock = true;

    bool operator==(const TChoixIcones&) const = default;
};

// Each choice is true when its value reads "OUI" in upper case. A section that does not hold
// exactly six values (first run, or damaged) is rewritten with six "Oui": every icon comes back.
TChoixIcones LireChoixIcones();
// Writes the six values "Oui" or "Non", but only into a section that holds values already (the
// main window's reading has always filled it before).
void EnregistrerChoixIcones(const TChoixIcones& Choix);
// The five optional icons together need a screen of at least 1100 pixels.
bool ChoixIconesAffichables(const TChoixIcones& Choix, int LargeurEcran);

class TFrmAffichageMenu : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAffichageMenu(QWidget* parent = nullptr);

    QCheckBox* CbxArticles;
    QCheckBox* CbxDevis;
    QCheckBox* CbxBdC;
    QCheckBox* CbxBdCFou;
    QCheckBox* CbxIcoFour;
    QCheckBox* CbxIcoStock;
    QPushButton* BtnEnregistrer;
    QPushButton* BtnAnnuler;
    QPushButton* BtnQuitter;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BtnEnregistrerClick();
};

inline TFrmAffichageMenu* FrmAffichageMenu = nullptr;
