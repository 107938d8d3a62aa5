#pragma once
// The supplier card "Fournisseurs": the modal editor of the current supplier of the data module,
// in creation (the supplier row being inserted) or modification (being edited), with its address,
// phones and contacts; "Enregistrer" writes them all in one transaction.

#include "VueFournisseur.h"

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TCompletionAdresse;
class TDataSource;
class TFieldBinder;
class TGrille;
class TNavigation;
class TSDBLookupComboBox;

class TFrmAjoutModFour : public QDialog, public TVueFicheFournisseur {
    Q_OBJECT
public:
    explicit TFrmAjoutModFour(QWidget* parent = nullptr);
    ~TFrmAjoutModFour() override;

    QLineEdit *EdCode, *EdRaisoc, *EdAdresseLig1, *EdAdresseLig2, *EdLieuDit, *EdBP, *EdCodePostal, *EdVille, *EdActivite, *EdSiteWeb;
    QComboBox *EdListCP, *EdListVille;
    TSDBLookupComboBox *EdCatJur, *EdPays, *EdModePaiement;
    QCheckBox *CbxAdrInconnue, *CbxForcerCP;
    TGrille* DbgContact;
    TNavigation* Navigation;
    QAction *ActCreerContact, *ActModifierContact, *ActSupprimerContact;
    QPushButton *BtnCreerContact, *BtnModifierContact, *BtnSupprimerContact, *BtnAjoutCatJur, *BtnAjoutModePai, *BtnFermer, *BtnAnnuler,
        *BtnEnregistrer;
    // The postcode and town completion of the address, with its flag Resolue.
    TCompletionAdresse* Adresse;

    void BtnEnregistrerClick();
    void BtnAnnulerClick();
    void BtnFermerClick();
    void CreerContact();
    void ModifierContact();
    void SupprimerContact();
    void AdresseInconnueCochee(bool Coche);

    // What the data module asks of the card.
    void MontrerControle(const QString& Page, const QString& Controle) override;
    void ActiverBoutons() override;
    void MajBoutonsNavigation();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int Resultat) override;

private:
    void Commande(const std::function<void()>& Action);
    void OuvrirContact();
    void AjouterCatJur();
    void AjouterModePai();
    void ActiverAdresse(bool Active);

    TFieldBinder *fournisseur_, *adresse_, *telephone_;
    QList<QWidget*> controlesAdresse_;
    bool enregistre_ = false;
};

// The open card, if any.
inline TFrmAjoutModFour* FrmAjoutModFour = nullptr;

// The quick addition of the "+" buttons of other screens: a supplier created on its card, on a
// data module of its own owned by the caller (MdFournisseur while the card is open, null again
// afterwards). The caller then reopens its own list of suppliers.
void AjouterFournisseur(QWidget* Appelant);
