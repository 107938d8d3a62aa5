#pragma once
// The add-on's settings screen: the switch that enables the URSSAF connection with the two
// credentials the URSSAF gives the business (the secret typed in a masked edit and stored
// protected), three options of the add-on, the bank account the URSSAF pays on; the test of the
// credentials being typed, and the mail-template window. Each switch writes its column at once
// into the row being edited; "SAUVEGARDER" writes both rows, the credentials checked first.

#include "ComposantsComplement.h"
#include "FAjoutDataRef.h"

class QLineEdit;
class TFieldBinder;
class TMdParametrage;

class TFrmParametrageSAP : public TFrmAjoutDataRef {
    Q_OBJECT
public:
    explicit TFrmParametrageSAP(QWidget* parent = nullptr);
    ~TFrmParametrageSAP() override;

    TMdParametrage* const Module;
    TToggleSwitch* const CbxConnexionUrssaf;
    TToggleSwitch* const CbxAutoriser;
    TToggleSwitch* const CbxCompteKO;
    TToggleSwitch* const CbxMAJAuto;
    TLabel* const LblClientId;
    TLabel* const LblClientSecret;
    QLineEdit* const EdClientId;
    QLineEdit* const EdClientSecret;
    TAdvDBLookupComboBox* const EdBanque;
    QAction* const ActTester;
    QAction* const ActModeleMail;

protected:
    void showEvent(QShowEvent* event) override;
    void MenuBascule(bool Ouvert) override;

private:
    void CbxConnexionUrssafChangeState();
    void Option(TToggleSwitch& Switch, const char* Colonne);
    // The credential edits as the switch wants them, on or off.
    void ActiverIdentifiants(bool Actif);
    void AfficherIdentifiants();
    // The first credential check that fails, told with the focus on its edit; true when all pass.
    bool IdentifiantsValides();
    void ActSauvegarderExecute();
    void ActAnnulerExecute();
    void ActTesterExecute();
    void ActModeleMailExecute();

    TFieldBinder* const liaison_;
    bool ouverture_ = false;
};

inline TFrmParametrageSAP* FrmParametrageSAP = nullptr;
