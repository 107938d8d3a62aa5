#pragma once
// "Saisir les données du client": the customer of the document being entered, typed without
// leaving it. The dialog writes the customer columns of the document header, keeps the contacts
// in the sales module's memory and hands back the SIRET and VAT number; the save of the document
// creates the customer.

#include "ClientSaisi.h"
#include "CompletionCodePostal.h"

#include <QDialog>
#include <QVariant>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class TFieldBinder;
class TGrille;
class TMdFactures;
class TNavigation;
class TSDBLookupComboBox;

class TFrmAjoutClientFact : public QDialog {
    Q_OBJECT
public:
    // Nouveau: the first opening for the document, which starts a blank customer; afterwards the
    // customer typed before is shown, with the SIRET and VAT number the caller holds.
    TFrmAjoutClientFact(bool Nouveau, const QString& Siret, const QString& NumTVAIntra, QWidget* parent = nullptr);
    ~TFrmAjoutClientFact() override;

    TMdFactures& Module;
    TSDBLookupComboBox *EdCatJur, *EdPays, *EdPaysFact;
    // 0 "Aucune", 1 "Mle", 2 "Mme", 3 "Mr".
    QButtonGroup* RgCivilite;
    QLineEdit *EdRaisoc, *EdSIRET, *EdNumTvaIntra;
    QCheckBox *CbxAdrInconnue, *CbxAdrFact;
    TCompletionCodePostal Siege, Facturation;
    TGrille* DbgContacts;
    TNavigation* Navigation;
    QPushButton *BtnValider, *BtnAnnuler, *BtnToutEffacer, *BtnCreerContact, *BtnModifierContact, *BtnSupprimerContact;

    QString Siret() const;
    QString NumTVAIntra() const;

    void BtnValiderClick();
    void BtnAnnulerClick();
    void BtnToutEffacerClick();
    void CreerContact();
    void ModifierContact();
    void SupprimerContact();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int Resultat) override;

private:
    QWidget* Identite();
    // The head-office or the billing address, with its completion.
    QWidget* Adresse(bool Facturation);
    QWidget* Contacts();
    void Ouvrir(bool Nouveau);
    void Commande(const std::function<void()>& Action);
    void ChoisirCivilite(int Choix);
    void AdresseInconnueCochee(bool Coche);
    void FacturationCochee(bool Coche);
    // The entries of a blank customer: all of the head office, the billing ones with their box.
    void ActiverSaisie();
    // A stored pair of postcode and town resolves its address; an unknown one forces it.
    void AfficherPaire(TCompletionCodePostal& Adresse);
    void MajBoutonsContacts();

    TFieldBinder* entete_;
    QList<QWidget*> siege_, facturation_;
    // What "Annuler" puts back: the header's customer columns and the contacts of the opening.
    std::vector<std::pair<QString, QVariant>> lus_;
    TContactsLus contactsLus_;
    bool quitte_ = false;
};

// Shows the dialog on the current document of MdFactures (its header in edit or insert); false
// when not confirmed, else true with the SIRET and VAT number typed, which replace the caller's.
bool AjoutClientFacture(bool Nouveau, QString& Siret, QString& NumTVAIntra);
