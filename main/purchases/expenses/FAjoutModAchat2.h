#pragma once
// The entry "Saisie des dépenses" of one expense of the book, on the current row of the data module,
// which the opener has put in insert (a new expense, or an unsaved copy) or edit state: the header,
// up to five lines held in the module's buffer, the save that checks, writes and posts. A
// reconciled expense is only looked at, and so is every expense of a closed fiscal year.

#include "SaisieReference.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class TDataSource;
class TDateSaisie;
class TFieldBinder;
class TMdAchat;
class TSDBLookupComboBox;

class TFrmAjoutModAchat2 : public TSaisieReference {
    Q_OBJECT
public:
    TFrmAjoutModAchat2(TMdAchat& Md, QWidget* AOwner);

    TDateSaisie *EdAcDateOpe, *EdAcDate;
    TSDBLookupComboBox *EdAcTypDep, *EdAcFouCode, *EdRbaNom, *EdModePaiement, *EdLieuOper;
    QLineEdit *EdReference, *EdacNature, *EdReferencePAi, *EdAideEntite;
    QCheckBox *CbxPointe, *CbxEntite;
    QLabel* LblMontantRegle;
    QPushButton *BtnAjoutDepense, *BtnAideFournisseur, *BtnAjoutFour, *BtnAjoutBanque, *BtnAjoutPaiement, *BtnAideEntite;
    QPushButton *BtnAddLigne, *BtnDeleteLigne, *BtnAideRecupTVA, *BtnAideDebours;

    // The nine controls of one line slot.
    struct TLigne {
        QLabel* EdOrderID;
        TSDBLookupComboBox* CbxCategorie;
        QPushButton* BtnLoupe;
        QLineEdit* EdMontantHT;
        TSDBLookupComboBox* EdTVA;
        QLineEdit* EdMontantTVA;
        QLineEdit* EdMontantTTC;
        QCheckBox* CbxRecupTVA;
        QLineEdit* EdTauxRecupTVA;
        QList<QWidget*> Controles() const;
    };
    std::array<TLigne, 5> Lignes;
    int NbLignes = 1;

    void ActiverControles();
    void AfficherLignes();
    void BtnAddLigneClick();
    void BtnDeleteLigneClick();
    void CbxRecupTVAClick(int n);
    void BtnLoupeClick(int n);
    void BtnAideFournisseurClick();
    void CbxEntiteClick();
    void BtnAideEntiteClick();

    void done(int Resultat) override;

protected:
    void showEvent(QShowEvent* event) override;
    void Enregistrer() override;

private:
    TSDBLookupComboBox* Liste(
        QWidget* Parent, const QString& Nom, TDataSource* Liste, TDataSource* Donnees, const QString& Cle, const QString& Champ);
    QLineEdit* Montant(const QString& Nom, const QString& Champ);
    void CreerLigne(int n, QGridLayout* Grille);
    void EcrireDate(TDateSaisie* Edit, const char* Champ);
    void AfficherTotal();
    void ChoisirEntite(const QString& Entite);
    void AjoutRapide(void (*Ajouter)(QWidget*), QWidget* Focus);
    bool Vue() const;
    bool Pointe() const;

    TMdAchat& md_;
    TFieldBinder* lignes_;
};

// Opens the entry modally on the current row of Md; true when the expense was saved.
bool SaisirAchat(TMdAchat& Md, QWidget* Appelant);
