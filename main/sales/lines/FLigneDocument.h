#pragma once
// The line dialog of a sales document, shared by its two forms (with and without VAT): it drives
// the fields of the current working line of MdFactures and of its interventions, whose rules live
// in the data module, and only adds the save of the dialog (minimum tariff, personal-services
// checks), the new line and the close. While open it is the module's VueLigne.

#include "VueParNoms.h"
#include "VuesFactures.h"
#include "FSelArticles.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QToolButton;
class QVBoxLayout;
class TFieldBinder;
class TSDBLookupComboBox;
class TSDBText;

class TFrmLigneDocument : public QDialog, public TVueParNoms<TVueLigneFacture> {
    Q_OBJECT
public:
    ~TFrmLigneDocument() override;

    // Upper part.
    QLineEdit* EdArtCode;
    QPushButton* BtnAideArtCode;
    QPushButton* BtnAjoutArticle;
    QTextEdit* rve;
    QFontComboBox* cmbFontName;
    QComboBox* cmbFontSize;
    QToolButton* BtnInsertGraphic;
    QLineEdit* EdArtLibCourt;
    TSDBLookupComboBox* EdArtTarif;
    QStackedWidget* Pages;
    // The article page.
    TSDBLookupComboBox* EdTypeArt;
    QLineEdit* EdArtQte2;
    TSDBLookupComboBox* EdUnite;
    QPushButton* BtnAjoutUnite;
    QLineEdit* EdArtPU2;
    QLabel* LblPU;
    QCheckBox* CbxGratuit2;
    // The personal-services page.
    QButtonGroup* RGChoixFacturation;
    QLineEdit* EdDateDebutPerFact;
    QLineEdit* EdDateFinPerFact;
    TSDBLookupComboBox* EdIntervenant;
    QPushButton* BtnIntervenants;
    QPushButton* BtnCodeNature;
    QButtonGroup* RGUniteSP;
    QLineEdit* EdArtQte;
    QLineEdit* EdArtPU;
    QCheckBox* CbxGratuit;
    // Bottom.
    TSDBLookupComboBox* EdTypeRemise;
    QLabel* LblMontantRemise;
    QLineEdit* EdMntRemise;
    QLabel* LblTotalBrut;
    TSDBText* EdMontantLigne;
    QPushButton* BtnNouveau;
    QPushButton* BtnEnregistrer;
    QPushButton* BtnFermer;

    // Lines saved since the dialog opened.
    int LignesEnregistrees() const { return enregistrees_; }

    // The view the data module drives.
    bool AvecTVA() const override { return avecTVA_; }
    void Focaliser(const QString& Controle) override;
    void MontrerPage(const QString& Page) override;
    void Cliquer(const QString& Bouton) override;
    void RafraichirDesignation() override;
    void RemplacerDesignation(const QString& Html) override;
    void ListerComptesDebours(bool) override { }

    void reject() override;

protected:
    TFrmLigneDocument(const QString& Nom, bool AvecTVA, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* Objet, QEvent* Evenement) override;

    // The VAT form's own preparation at show, before the rest of it.
    virtual void PreparerTVA() { }
    // The picker of the form's kind; false when cancelled.
    virtual bool ChoisirArticle(TArticleChoisi& Choix) { return SelectArticle(0, Choix); }

    // The binder of the working line and the place the VAT form puts its controls.
    TFieldBinder* Ligne;
    QVBoxLayout* ZoneTVA;
    // The price edits, bound to the price of the entry mode.
    void LierPrix(const QString& Champ);
    // A list of the rows of Source (its key Cle, showing Affiche) bound to ChampLie of Donnees, and
    // an amount of the working line.
    static TSDBLookupComboBox* Liste(
        QWidget* Parent, const char* Nom, TDataSource* Source, const char* Cle, const char* Affiche, TDataSource* Donnees, const char* ChampLie);
    static TSDBText* Texte(QWidget* Parent, const char* Nom, const char* ChampLie);

private:
    QWidget* PageArticle();
    QWidget* PageServices();
    QWidget* BarreTexte();
    void ActiverBarreTexte(bool Actif);

    // Personal-services choices.
    void ChoisirFacturation(bool Mensuelle);
    void ChoisirUniteSP(bool Forfait);
    void MontrerPeriode(bool Mensuelle);
    void AfficherChoixServices();
    void DetailInterventions();
    void ReconstruireDetail();
    void CodeNature();

    // The article and tariff chosen in the picker become the line's.
    void RechercherArticle();
    void AppliquerArticle(const TArticleChoisi& Choix);
    // The code and the search offered when an article exists, the focus on the code or else on
    // the description.
    void ActiverArticles();
    void ActiverRechercheArticle(bool Active);
    // The article card and the unit entry, for a new one.
    void AjouterArticle();
    void AjouterUnite();
    void QuitterTypeRemise();

    void EnregistrerTexteDesignation();
    void AppliquerLigneOfferte(bool Offerte);
    // The save of the line; false when refused (the dialog stays as it was).
    bool Enregistrer();
    void EnregistrerLigne();
    void ControlerServices();
    void NouvelleLigne();
    void Preparer();
    void PreparerModification();
    void PreparerCreation();

    const bool avecTVA_;
    TFieldBinder* intervention_;
    TSQuery qrUnite_, qrCliSAP_, tblArticle_;
    TSDataSource dsTypeArt_, dsUnite_, dsTarifs_, dsIntervenants_, dsRemises_;
    QList<QWidget*> outils_;
    int enregistrees_ = 0;
    bool fermeture_ = false;
};

// The minimum-tariff question: 0 the flat price without changing the quantity, 1 on a flat basis
// (quantity 1), 2 not applied; Esc gives 2 and a window closed otherwise 1.
int ChoixTarifMinimum();
