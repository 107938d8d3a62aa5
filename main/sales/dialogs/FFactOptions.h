#pragma once
// The options of the document open on the entry screen: shipping and file fees with their VAT
// codes and their share in the global discount, and the cash-discount rate. The dialog edits the
// current row of MdFactures->TblFactOpt in place (the caller puts it in edit): "Valider" posts it
// and carries the fees into the totals, "Annuler" and "Fermer" cancel its changes. While open it is
// the module's VueOptions, whose fee rules write its totals.

#include "VclDeriv.h"
#include "VueParNoms.h"
#include "VuesFactures.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFieldBinder;
class TSDBLookupComboBox;
class TSDBText;

class TFrmFactOptions : public QDialog, public TVueParNoms<TVueControles> {
    Q_OBJECT
public:
    explicit TFrmFactOptions(QWidget* parent = nullptr);
    ~TFrmFactOptions() override;

    QLineEdit* EdFDP;
    TSDBLookupComboBox* EdTVAPort;
    QCheckBox* CbxFDP;
    QLineEdit* EdFraisDossier;
    TSDBLookupComboBox* EdTVADossier;
    QCheckBox* CbxFDD;
    QLineEdit* EdEscompte;
    TSDBText* LblMntEscompte;
    QLabel *LblDeviseFDP, *LblDeviseFDD, *LblDeviseEscompte;
    QLabel *LblTotal, *LblTotalTTC;
    QPushButton *BtnEnregistrer, *BtnAnnuler, *BtnFermer;

    // The view the data module drives; in a document only shown, "Valider" and "Annuler" stay off.
    void Activer(const QString& Controle, bool Actif) override;

    // Escape and the window's close button ask as "Annuler" does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Which controls may change, by the parameters, the company and the document.
    void ActiverControles();
    void Preparer();
    void Valider();
    void Annuler();
    void Fermer();

    TFieldBinder* options_;
    TSDataSource dsTVA_;
    bool fermeture_ = false;
};

inline TFrmFactOptions* FrmFactOptions = nullptr;

// Shows the dialog on the options row of the current document, which the caller put in edit.
void OuvrirOptionsDocument();
