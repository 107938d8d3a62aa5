#pragma once
// What the two batch screens on the invoices of the current fiscal year share, the validation and
// the un-validation: the entity choice, the list MdBaseFactDev->CdsFactValid with its ticks
// ("Tous"/"Aucun", "Sélection", a double click), the moving buttons, the run ("Lancer", Ctrl+Ins)
// with its count, the reload that closes the screen once nothing is left, and on closing the main
// window's refresh when documents were changed. Each screen gives its list, its run and its texts.

#include "MValidationLot.h"

#include <QDialog>
#include <QString>

#include <memory>

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class TFrmAttenteFactures;
class TGrille;
class TNavigation;

// The columns' widths of a screen: number, date and selection differ between the two.
struct TLargeursValidation {
    int Numero, Date, Selection;
};

class TFrmValidationLot : public QDialog, public TVueValidationLot {
    Q_OBJECT
public:
    ~TFrmValidationLot() override;

    TMdValidationLot Module;

    QWidget* PanelEntite;
    QComboBox* EdEntite;
    QLabel* LblEntite;
    TGrille* DbgExercice;
    TNavigation* Navigation;
    QPushButton *BtnFirst, *BtnPrec, *BtnSuiv, *BtnLast;
    QPushButton *BtnTous, *BtnSelUn, *BtnNouveau, *BtnFermer;
    QAction* ActCreer;

    void BtnTousClick();
    void BtnSelUnClick();
    void EdEntiteChange();
    // The run on the ticked invoices, then its count; the list reloaded when it went to its end.
    void ActCreerExecute();
    void MajBoutonsNavigation();

    void Avancer(int Faites, int Total) override;
    void done(int Resultat) override;

protected:
    TFrmValidationLot(const QString& Nom, const QString& Titre, const QString& NomPanelEntite, const TLargeursValidation& Largeurs, QWidget* parent);

    // The list of the entity loaded again; false when it holds nothing.
    virtual bool Charger(const QString& Entite) = 0;
    // What the run needs checked first; false, after its message, stops it before any change.
    virtual bool Preparer() { return true; }
    virtual void Executer(int& Faites) = 0;
    // The count of the invoices handled: 0, 1 or more.
    virtual QString TexteCompte(int Faites) const = 0;
    // What follows the count's message, whether the run ended or failed.
    virtual void ApresCompte([[maybe_unused]] int Faites) { }
    virtual QString TexteAucunePourEntite() const = 0;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Between the entity and the grid, for a screen's own controls.
    QHBoxLayout* LigneHaut;

private:
    std::unique_ptr<TFrmAttenteFactures> attente_;
};
