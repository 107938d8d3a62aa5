#pragma once
// The customer card: the modal editor of the current customer of the data module, in creation
// (the customer row being inserted) or modification (being edited). Its pages edit the module's
// datasets in place; "Enregistrer" writes the customer and all its rows in one transaction.

#include "CompletionCodePostal.h"
#include "VueClient.h"

#include <QDialog>
#include <QList>
#include <QSize>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class TDataSource;
class TFieldBinder;
class TSDBLookupComboBox;
class TSQuery;

class TFrmAjoutModClient_2 : public QDialog, public TVueClient {
    Q_OBJECT
public:
    explicit TFrmAjoutModClient_2(QWidget* parent = nullptr);
    ~TFrmAjoutModClient_2() override;

    // One postal address of the card: its row, its controls and whether its postcode and town are
    // resolved.
    using TAdresseCarte = TCompletionCodePostal;

    QTreeWidget* TreeView;
    QStackedWidget* AdvPager;
    QPushButton *BtnEnregistrer, *BtnAnnuler, *BtnFermer, *BtnAjoutCatJur, *BtnAjoutModePai, *BtnAideSIRET;
    TSDBLookupComboBox *EdCatJur, *EdProspect, *EdModePaiement;
    QButtonGroup* RgCivilite;
    QLabel* LblSolde;
    QLineEdit *EdCode, *EdRaisoc, *EdSIRET, *EdNumTvaIntra;
    QCheckBox* CbxAdrInconnue;
    // 0 "Adresse principale", 1 "Autre Adresse".
    QButtonGroup *RgAdrFact, *RgAdresseFact;
    TAdresseCarte Siege, Facturation, Livraison;
    // The personal-services page.
    QCheckBox* CbxSAPActif;
    // 0 "Mme", 1 "M.".
    QButtonGroup* CbxCivilite;
    QLineEdit *EdSAPIdClient, *EdSAPPaysNaiss, *EdSAPCommuneNaiss;
    QLabel* LblCommuneNaissance;
    QPushButton *BtnSAPPaysNaiss, *BtnSAPCommuneNaiss, *BtnAjoutPaysNaiss, *BtnAjoutTypeVoie;
    TAdresseCarte AdresseSAP;

    void BtnEnregistrerClick();
    void BtnAnnulerClick();
    void BtnFermerClick();
    // Selects the page of that index; the map's node only says that the map is unavailable.
    void ChangerPage(int Page);

    // The save: false when refused or failed, the card staying open with its data.
    bool Enregistrer();

    // What the data module asks of the card.
    void MontrerControle(const QString& Page, const QString& Controle) override;
    void ActiverSiretTva(bool Actif) override;
    int CiviliteSAP() const override;
    void ActiverCommuneNaissance(bool Actif) override;

    // The personal-services page each time it is shown; its fields on or off.
    void AfficherPageSAP();
    void AfficherCiviliteSAP();
    void ActiverChampsSAP(bool Actif);
    void ChoisirPaysNaissance();
    void ChoisirCommuneNaissance();

    // "Adresse principale" (0) copies the head office into the billing or delivery row.
    void ChoisirAdresse(bool Facturation, int Choix);
    void AdresseInconnueCochee(bool Coche);

    // A control of the card, named.
    template <class T> static T* Controle(QWidget* Parent, const char* Nom)
    {
        auto* w = new T(Parent);
        w->setObjectName(QString::fromLatin1(Nom));
        return w;
    }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int Resultat) override;

private:
    QWidget* PageGeneral();
    QWidget* PageAdresse(bool Facturation);
    QWidget* PageComplements();
    QWidget* PageSAP();
    // Makes the postcode and town controls of the address on its binder's row, and gives them laid
    // out, each edit above its list.
    QGridLayout* PreparerAdresse(TAdresseCarte& Adresse, TFieldBinder* Binder, QWidget* Parent, const QString& ColonneCP, const QString& ColonneVille,
        const TNomsAdresse& Noms);
    void AfficherSolde();
    void AfficherChoixAdresse(bool Facturation);
    void AjouterCatJur();
    void AjouterModePai();
    // The "+" of the country of birth and of the street type: offered, not chosen.
    void AjouterPaysNaiss();
    void AjouterTypeVoieSAP();
    void Commande(const std::function<void()>& Action);

    TDataSource *dsClient_, *dsSiege_, *dsFact_, *dsLiv_, *dsTel_, *dsSAP_, *dsCatJur_, *dsProspect_, *dsPays_, *dsTypePaiement_, *dsLettreVoie_,
        *dsTypeVoie_;
    TFieldBinder *client_, *siege_, *fact_, *liv_, *tel_, *sap_;
    // The controls that the personal-services box turns on and off.
    QList<QWidget*> champsSAP_;
    bool fermeture_ = false;
    // Set once the card is closing: leaving its controls then looks nothing up.
    bool quitte_ = false;
};

// The card's size on a screen of that height: the designed client area, or, on a screen of 717
// pixels or less, the screen's height and room for the vertical scroll bar.
QSize TailleFicheClient(int HauteurEcran);
