#pragma once
// The entry of one treasury account "Banque", on the row of the shared TMdBanque that its opener
// has put in insert or edit state: code (on creation only), label, default flag, bank name,
// category, bank details, address with its postcode and town lookup, phones and opening balance.

#include "SaisieReference.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSQuery;

class TFrmAjoutModBanque : public TSaisieReference {
    Q_OBJECT
public:
    explicit TFrmAjoutModBanque(QWidget* parent = nullptr);
    ~TFrmAjoutModBanque() override;

    QLineEdit *EdCode, *EdLibelle;
    QCheckBox* CbxDefaut;
    QComboBox* CbxBanque;
    QPushButton* BtnAjoutBanque;
    QComboBox* CbxCategorie;
    QLabel* LblCategorie;
    QLineEdit *EdBanque, *EdGuichet, *EdCompte, *EdCle, *EdTitulaire, *EdDomiciliation, *EdIBAN, *EdBIC;
    QLineEdit *EdConseiller, *EdAdr1, *EdAdr2, *EdLieuDit, *EdBP;
    // The postcode and the town, each doubled by the list of a lookup's matches.
    QLineEdit* EdCP;
    QComboBox* CbxCP;
    QLineEdit* EdVille;
    QComboBox* CbxVille;
    QCheckBox* CbxForcerCP;
    QLineEdit *EdPrefTel, *EdTel, *EdPrefFax, *EdFax;
    QLineEdit* EdSoldeInitial;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
    QLineEdit* Edit(const QString& Nom, const QString& Champ, int Longueur, const QString& Bulle = {});
    void RemplirListes();
    void BtnAjoutBanqueClick();
    void QuitterCP();
    void QuitterVille();
    // The pair of the row chosen in a list of matches.
    void QuitterListe(QComboBox* Liste, QLineEdit* Edit, TSQuery& Requete);
    void Proposer(QComboBox* Liste, QLineEdit* Edit, const TSQuery& Requete);
    void Ecrire(const char* Colonne, const QString& Valeur);
    // The postcode and the town of a row of the lookup.
    void EcrireAdresse(const TSQuery& Requete, int Ligne);
    bool Force() const;

    // The postcode and town come from a match: leaving them looks up nothing.
    bool choisi_ = false;
};

inline TFrmAjoutModBanque* FrmAjoutModBanque = nullptr;

// The "+" beside an account drop-down of another screen: a new account entered with a data module
// owned by the calling screen and freed at the end. The caller then reopens its own list of
// accounts and gives the focus to its drop-down; the new account is offered, not chosen.
void AjouterBanque(QWidget* Appelant);
