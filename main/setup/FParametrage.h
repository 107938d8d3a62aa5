#pragma once
// The settings window: a tree of pages on the left, the pages of every setting of the company,
// and one save that writes them all through the settings data module in one transaction, or a
// cancel that drops them. The window owns the data module for its lifetime and frees itself when
// it closes.

#include "VueParametrage.h"

#include <QDialog>

#include <map>
#include <memory>
#include <vector>

class QFormLayout;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TCompletionAdresse;
class TDataSet;
class TFieldBinder;
class TGrille;
class TNavigation;
class TMdParametrage;

class TFrmParametrage : public QDialog, public TVueParametrage {
    Q_OBJECT
public:
    // NumPage: the page (0..23) shown when the window opens.
    explicit TFrmParametrage(int NumPage, QWidget* Owner = nullptr);
    ~TFrmParametrage() override;

    QTreeWidget* TreeView;
    QStackedWidget* AdvPrincipale;
    QPushButton *BtnFermer, *BtnEnregistrer, *BtnAnnuler;

    // Set by the entity and language buttons: the wizard creates (true) or modifies (false).
    bool NouvelleEntite = false, NouvelleLangue = false;

    // Makes the page current, with its title and its initialisation.
    void AfficherPage(int Page);
    int PageCourante() const;
    // The page of the Activity choices, from ENT_CAISSE and ACTIVITE.
    void InitActivite();
    void InitTVA();

    bool Coche(const QString& Controle) const override;
    int Choix(const QString& Controle) const override;
    bool Visible(const QString& Controle) const override;
    void Activer(const QString& Controle, bool Actif) override;
    QString Texte(const QString& Controle) const override;
    TColor CouleurChoisie(const QString& Selecteur) const override;
    int HauteurDocument(const QString& Editeur) const override;
    void MontrerControle(const QString& Page, const QString& Controle) override;
    void BoutonsSaisie(bool Actifs) override;
    void MajControlesActivite() override;
    QString RaisonSocialeAffichee() const override;
    QStringList Dossiers() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Construire();
    // The binders of the settings datasets, one per table the pages edit.
    std::vector<TFieldBinder*> Liaisons() const;
    void ConstruireArbre();
    QWidget* AjouterPage(const char* Nom);
    void ConstruireCoordonnees(QWidget* Page);
    void ConstruireComplements(QWidget* Page);
    void ConstruireImmatriculation(QWidget* Page);
    void ConstruireActivite(QWidget* Page);
    void ConstruireTVA(QWidget* Page);
    void ConstruireNumerotation(QWidget* Page);
    void ConstruireMotDePasse(QWidget* Page);
    void ConstruireLogo(QWidget* Page);
    void ConstruireMentions(QWidget* Page, const char* Editeur, const char* Colonne, const char* Police, const char* Taille,
        const char* Delai = nullptr, const char* Libelle = nullptr, const char* ColonneDelai = nullptr);
    void ConstruireAssurance(QWidget* Page);
    void ConstruireCAPE(QWidget* Page);
    void ConstruireServices(QWidget* Page);
    void InitServices();
    void ConstruireOptions();
    // A folder button and the label that shows the folder text of that index.
    void AjouterDossier(QFormLayout* Formulaire, const char* Nom, const char* Texte, const char* NomLibelle, int Index, QWidget* Page);
    void InitSauvegarde();
    // The language and entity lists.
    struct TListe {
        TDataSet* Donnees;
        TGrille* Grille;
        TNavigation* Navigation;
        QPushButton *Creer, *Modifier, *Supprimer;
        const char* Case;
    };
    void ConstruireListes();
    void ConstruireListe(QWidget* Page, TListe& L, const char* NomCase, const char* TexteCase, const char* Colonne, const char* NomGrille,
        const QStringList& Colonnes, const char* Noms[3], const char* Bulles[3]);
    void ActiverListe(TListe& L, bool Actif);
    void OuvrirAssistant(TListe& L, bool Creation);
    void InitListe(int Page);
    void InitOptions(int Page);
    void ConstruireEditions();
    void InitEditions(int Page);
    void InitAssurance();
    void InitCAPE();
    void InitialiserPage(int Page);
    void ArbreClique(QTreeWidgetItem* Noeud);
    void ActiverFacturation(bool Actif);
    void ActiverImmatriculation(bool Vider);
    void InitNumerotation();
    // Leaving the Activity page computes the activity code; false, after the message, when the
    // ticked boxes give none.
    bool QuitterActivite();
    void InitMotDePasse();
    void InitLogo();
    void ChargerLogo();
    // Installs the source picture as the logo at the maximum size the page gives.
    void InstallerLogo(const QString& Source);
    void AppliquerFormat();
    void ChoisirCouleur(int Genre);
    void ChoisirCivilite();
    void Enregistrer();
    void Annuler();

    TMdParametrage* md_;
    TFieldBinder *entreprise_, *prefixe_, *generaux_;
    TCompletionAdresse *siege_ = nullptr, *facturation_ = nullptr, *cape_ = nullptr;
    TFieldBinder *logo_, *contrat_, *services_, *scan_, *edt_, *imp_, *mep_;
    // The custom colour chosen for each kind of document, by selector name.
    std::map<QString, TColor> couleurs_;
    std::unique_ptr<TListe> langues_, entites_;
    int numPage_;
    int pagePrecedente_ = -1;
    bool affiche_ = false;
    QString raisonSociale_;
    bool assujetti_ = false;
    QStringList dossiers_;
};

// The window while it is open.
inline TFrmParametrage* FrmParametrage = nullptr;
// Set as soon as a save is asked for in the settings window; the main window then refreshes its
// fiscal year when the window has closed.
inline bool ParametrageEnregistre = false;

// Opens the settings window modally on the page; true when a save was asked for, so that the
// caller refreshes what shows the settings.
bool OuvrirParametrage(QWidget* Owner, int NumPage);
