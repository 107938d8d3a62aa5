/*
 * Declares a modal card that edits one article, with its controls spread over the pages numbered
 * by Page. It is also a TVueFicheArticle, so code that knows only that interface can read the
 * typed code, bring a control forward or refresh the buttons without depending on this class.
 * Callers open the article in the data module and put its row in insert or edit before they build
 * the card, and Creation must agree with that state. Most slots are private, one for each button
 * or check box that needs more than a plain field.
 */
#pragma once
// The article card "Article / Prestation": one article or service with
// everything it carries, page by page, and the list of its tariffs. The data
// module holds the data, the checks and the price chain; the card holds the
// layout, the enabling of controls, the picture and the buttons.

#include "VuesArticles.h"

#include <QDialog>

#include <functional>

// The members below are pointers, so the names alone are enough here and users of this header
// don't pull in the widget headers.
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QTreeWidget;
class QWidget;
class TNavigation;
class TFieldBinder;
class TGrille;
class TSDBLookupComboBox;

class TFrmAjoutModArticles_2 : public QDialog, public TVueFicheArticle {
    Q_OBJECT
public:
    // The list passes its own Creation, 1 after an Append and 0 after an Edit; both it and
    // AjouterArticle leave the last two strings empty.
    TFrmAjoutModArticles_2(QWidget* Owner, int Creation, const QString& FournisseurImpose, const QString& Type);
    ~TFrmAjoutModArticles_2() override;

    // Values run from 0 for AdvGeneral to 6 for AdvFamille and convert silently to the int that
    // Montrer and ChangerPage take. A page inserted in the middle renumbers those after it.
    enum Page { AdvGeneral, AdvTarif, AdvFournisseur, AdvStock, AdvImage, AdvSP, AdvFamille };

    QTreeWidget* TreeView;
    QStackedWidget* AdvPrincipale;
    // General page.
    QLineEdit* EdArtCode;
    QCheckBox* CbxActifInactif;
    QLineEdit* EdLibCourt;
    QTextEdit* rve;
    QFontComboBox* CmbFontName;
    QComboBox* CmbFontSize;
    QPushButton* BtnGras;
    QPushButton* BtnItalique;
    QPushButton* BtnSouligne;
    QPushButton* BtnCouleur;
    QPushButton* BtnGauche;
    QPushButton* BtnCentre;
    QPushButton* BtnDroite;
    QPushButton* BtnPuces;
    TSDBLookupComboBox* EdUnite;
    QPushButton* BtnAjoutUnite;
    QPushButton* BtnAjoutFour;
    TSDBLookupComboBox* EdTypeArt;
    TSDBLookupComboBox* EdEcoPart;
    QLabel* LblPrix;
    QLineEdit* EdArtNP;
    QLabel* LblMontantTTC;
    QLabel* LblTVAAchat;
    TSDBLookupComboBox* EdTVAAchat;
    TSDBLookupComboBox* CbxCodeComptaAchat;
    QLineEdit* EdLienInternet;
    QCheckBox* CbxArtFacturable;
    // Tariffs.
    TGrille* DbgTarif;
    TNavigation* NavigationTarif;
    QPushButton* BtnNouveau;
    QPushButton* BtnModifier;
    QPushButton* BtnSupprimer;
    // Supplier.
    TSDBLookupComboBox* EdFournisseur;
    QLineEdit* EdRefFournisseur;
    // Stock.
    QCheckBox* CbxStock;
    QCheckBox* CbxAlerteStock;
    QLabel* LblAlerteStock;
    QLineEdit* EdStockLimite;
    QLabel* LblValInitStock;
    QLineEdit* EdInitStock;
    // Picture.
    QLabel* AdvPicture;
    QPushButton* BtnCharger;
    QPushButton* BtnSupprimerImg;
    // Personal services.
    QCheckBox* CbxServPers;
    QLabel* LblIntervenant;
    TSDBLookupComboBox* EdIntervenant;
    QPushButton* BtnAjoutInter;
    QWidget* RGUniteSP;
    // A QButtonGroup draws nothing: it ties buttons together and gives them ids, so what appears
    // on the page needs a widget of its own.
    QButtonGroup* UnitesSP;
    QLabel* LblNbHeureForfait;
    QLineEdit* EdNbHeureForfait;
    QCheckBox* CbxApiTiers;
    QLabel* LblCodeNature;
    QLineEdit* EdCodeNature;
    QPushButton* BtnAideSAPNature;
    QLabel* LblCodeActivite;
    QLineEdit* EdCodeActivite;
    QPushButton* BtnAideSAPActivite;
    QCheckBox* CbxDescription_SAP;
    QLabel* LblAttention;
    // Families.
    TSDBLookupComboBox* EdFamille;
    QPushButton* BtnAjoutFamille;
    TSDBLookupComboBox* EdSousFamille;
    QPushButton* BtnAjoutSousFam;

    QPushButton* BtnFermer;
    QPushButton* BtnAnnuler;
    QPushButton* BtnEnregistrer;

    // Const, so a card can't turn from creation to modification while it is open. The list has a
    // member of the same name, whose value is copied in here.
    const int Creation;
    // The picture file chosen by "Charger"; the file dialog unless replaced.
    std::function<QString()> ChoisirImage;
    // The folder of the article pictures.
    static QString DossierImages();

    void MajBoutonsNavigationTarif();
    void MajBoutonsActionsTarif();

    QString CodeSaisi() const override;
    double QuantiteInitiale() const override;
    // Answers with the stored field, which is 0 until something assigns it.
    int UniteOuverture() const override { return uniteOuverture_; }
    void Montrer(int Page, const QString& Controle) override;
    void AnnulerResultat() override;
    void MajControlesType() override;
    void MajBoutonsTarifs() override;
    void ActiviteModifiable(bool Modifiable) override;
    // QDialog sends accept, reject and the title bar's close button through done, so work placed
    // here runs whichever way the card is left.
    void done(int Resultat) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* PageGeneral();
    QWidget* PageTarifs();
    QWidget* PageFournisseur();
    QWidget* PageStock();
    QWidget* PageImage();
    QWidget* PageServices();
    QWidget* PageFamille();
    void ChangerPage(int Page);
    void PreparerStock();
    void PreparerServices();
    void BtnEnregistrerClick();
    void BtnAnnulerClick();
    void BtnFermerClick();
    void CreerTarif();
    void ModifierTarif();
    void SupprimerTarif();
    void CocherStock(bool Coche);
    void CocherAlerte(bool Coche);
    void CocherServPers(bool Coche);
    void ChoisirUnite(int Unite);
    void CocherApiTiers(bool Coche);
    void ChargerImage();
    void SupprimerImage();
    void AfficherImage();
    // A picture loaded before the article's first save carries a name of its own;
    // the save gives it the article's code.
    void NommerImage();
    void AjouterUnite();
    void AjouterIntervenant();
    void AideSAP(int Option);
    void AjouterFour();
    void AjouterFamille();
    void AjouterSousFamille();
    void LireSousFamilles();
    void AppliquerPolice();
    void ChoisirCouleur();
    void Aligner(Qt::Alignment Alignement);
    void Puces();
    void Commande(const std::function<void()>& Action);

    TFieldBinder* article_;
    int uniteOuverture_ = 0;
    QString typeOuverture_;
    QString fournisseurImpose_;
    bool imageACharger_ = true;
};

// One pointer shared by every source that includes this header. OuvrirFiche stores its card here
// before running it, while AjouterArticle holds its own in a local QPointer.
inline TFrmAjoutModArticles_2* FrmAjoutModArticles_2 = nullptr;
