#pragma once
// The list, read only, of the invoices awaiting validation and of the deposit invoices not
// validated of unpaid invoices, for one entity or all, with their total. The screen owns its data
// module while it is open.

#include "MListeAttVal.h"
#include "ModuleFenetre.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class TGrille;
class TNavigation;

class TFrmListeAttVal : public QDialog {
    Q_OBJECT
public:
    explicit TFrmListeAttVal(QWidget* parent = nullptr);
    ~TFrmListeAttVal() override;

    TModuleFenetre<TMdListeAttVal> Module;
    QWidget* AdvPanelEntite;
    QLabel *LblEntite, *LblTotal, *LblMontant;
    QComboBox* EdEntite;
    TGrille* DbgFD;
    TNavigation* Navigation;
    QPushButton* BtnFermer;

    // Reads the list again for the entity chosen and shows its total.
    void ChargerListe();
    void MajBoutonsNavigation();
    // The columns sized to the numbering settings and to whether documents carry an object.
    void LargeursColonnes();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool charge_ = false;
};

// The open list, if any.
inline TFrmListeAttVal* FrmListeAttVal = nullptr;

// The menu's "En attente de validation", once a fiscal year is current.
void OuvrirListeAttenteValidation();
