#pragma once
// The fiscal-years window ("Exercices comptable"): the years, latest first, their creation (two
// open years at most) and modification in "Période", the validation of entries, the closing of an
// open year and the regeneration of a closed year's documents. It cannot be closed while no year
// is open.

#include "VueReference.h"

#include <QDialog>

class QAction;
class QPushButton;
class TGrille;
class TMdExercice;
class TNavigation;

class TFrmExercices : public QDialog, public TVueListeReference {
    Q_OBJECT
public:
    explicit TFrmExercices(QWidget* parent = nullptr);
    ~TFrmExercices() override;

    TGrille* DbgExercice;
    TNavigation* Navigation;
    QPushButton* BtnNouveau;
    QPushButton* BtnModifier;
    QPushButton* BtnCloturer;
    QPushButton* BtnValidation;
    QPushButton* BtnGenererDocument;
    QPushButton* BtnFermer;
    QAction* ActCreer;
    QAction* ActModifier;
    QAction* ActCloturer;
    QAction* ActValidation;

    void MajBoutons() override;
    // "Fermer", Escape and the close box.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Creer();
    void Modifier();
    void Saisir();
    void DbgExerciceDblClick();
    void Cloturer();
    void GenererDocuments();

    TMdExercice* module_;
};

inline TFrmExercices* FrmExercices = nullptr;

// "Exercices fiscaux" of the main window: the window, then the current year taken again from what
// it left (the only year, the default one or the user's choice). The caller shows the year.
void OuvrirExercicesFiscaux();
