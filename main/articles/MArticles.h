#pragma once
// The article data module: the articles and services with their tariffs, the
// checks before an article or a tariff is posted, the one transaction that
// writes an article with its tariffs and its initial stock, and the price chain
// that keeps cost, margins, prices and charges of a tariff consistent whichever
// figure is typed.

#include "ClientDataSet.h"
#include "ConditionsRecherche.h"
#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "QrSigma.h"
#include "VuesArticles.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

// The design-time text of the sales-account query, its "%s" waiting for the
// account filter; set by whoever creates the article data module.
inline QString ModeleSQLCompteVente;

// The code a new article carries until the card applies the code typed.
inline const QString CodeArticleProvisoire = QStringLiteral("TEMPO_9999");

struct TExportClasseur;

class TMdArticles : public QObject {
    Q_OBJECT
public:
    explicit TMdArticles(QObject* owner = nullptr);
    ~TMdArticles() override;

    // The windows open on this data module, null when closed.
    TVueFicheArticle* FicheArticle = nullptr;
    TVueTarif* FenetreTarif = nullptr;
    TVueListeArticles* ListeArticles = nullptr;

    // The article being created or modified, one row per tariff.
    TSQuery TblArticles;
    TSUpdateSQL UpdArticles;
    TSDataSource DsArticles;
    // The list: the columns of its grid, one row per tariff of each article.
    TSQuery QrListeArticles;
    TSDataSource DsListeArticles;
    TSQuery TblArtTarif;
    TSUpdateSQL UpdArtTarif;
    TSDataSource DsArtTarif;
    TSQuery TblDetailStock;
    TSUpdateSQL UpdDetailStock;

    TSQuery QrTypeArt, QREcoPart, QrUnite, QrFamille, QrSousFamille, QrRechFamille, QrFournisseur, QrIntervenant;
    TSDataSource DsTypeArt, DsEcoPArt, DsUnite, DsFamille, DsSousFamille, DsFournisseur, DsIntervenant;
    TSQuery QrTVA, QrTVAAchat, QrTVADefaut, QrCompteComptaVente, QrCodeComptaAchat;
    TSDataSource DsTVA, DsTVAAchat, DsCompteComptaVente, DsCodeComptaAchat;
    TSQuery QrSAPRechActivite, QrSAPRechNature, QrRechParamSP, QrRechInterventions, QrTestArticle;
    // The articles with their tariffs that the list prints, its SQL set by the list (the active
    // ones until then); the eco-participation (CODE) and the supplier (FOU_CODE) of the sheet.
    TSQuery TblArticlesEdition, QrRechEcoPart, QrRechFournisseur;

    // The margin calculator's rows, one per step; the tariff being edited stays as it was.
    TClientDataSet CdsCalculMarge;
    TSDataSource DsCalculMarge;

    // The sales detail of an article: its lines of invoices and credit notes, by date.
    TSQuery QrDetailVente;
    TClientDataSet CdsDetailVente;
    TSDataSource DsDetailVente;
    TSStoredProc SpArticlesDetail;
    struct TTotauxVentes {
        double QteVendue = 0, TotalVente = 0, PrixMoyen = 0;
        int NbFactures = 0, NbAvoirs = 0;
    };
    // CdsDetailVente refilled with the article's lines, on its first row, and their totals.
    TTotauxVentes DetaillerVentes(const QString& Code);

    // The monthly sales statistics of a year: one row per article sold in it.
    TClientDataSet CdsArtVentesAnn;
    TSDataSource DsArtVentesAnn;
    TSStoredProc SpArticlesVentesAnnuelles;
    // The months the averages of a year divide by on that day: 12 for an earlier year, the day's
    // month in its own year, 0 for a later year.
    static int MoisStatistiques(int Annee, const QDate& Jour);
    // CdsArtVentesAnn refilled with the figures of the year, its averages over that many months,
    // on its first row.
    void CalculerVentesAnnuelles(int Annee, int Mois);
    // What the statistics show: quantities, amounts before VAT, or average prices.
    enum TMesureVentes { Quantites, Montants, Paniers };
    // The field of that measure for a month from 1, or for the total (13) and the average (14).
    static QString ChampVentes(TMesureVentes Mesure, int Colonne);
    // The rows of CdsArtVentesAnn with the twelve months, the total and the average of the measure,
    // as "export_articles-ventes-annuelles<moment>.xlsx" in the export folder, with its log. The
    // current row stays; the workbook; a failure is thrown once the log is closed.
    QString ExporterVentesAnnuelles(TMesureVentes Mesure);

    TSStoredProc SpCalculPrix, SpCalculMarge, SPMargeBrute, SpNumID_Tarif, SpModCodeArt, SpRechCodeArt, SpSuppArticles, SpMajTarifArticle,
        SpArticlesActif, SpDupliquer;

    // The next number to give a new tariff of the article.
    int ProchainTarif = 1;

    // The article statement, every column of the article and of its tariffs, with
    // its filter clause (empty or starting with " Where ").
    static QString TexteListeArticles(const QString& Filtre);
    // The article of that code, ready to be modified; an empty code opens no row,
    // for a new one.
    void OuvrirArticle(const QString& Code);
    // The filter of the list: each text not blank must be contained, case
    // ignored, in its column (family, sub-family, code, label); Actifs 1 keeps
    // the active articles, 2 the inactive ones.
    struct TRechercheArticles {
        QString Famille, SousFamille, Code, Libelle;
        int Actifs = 1;
    };
    // Reads the list again on that filter.
    void OuvrirListeArticles(const TRechercheArticles& Recherche);
    // The filter the list was read on last.
    TRechercheArticles RechercheListe;
    // The rows the list shows, one per tariff, written with their purchase and sale prices with
    // VAT as "export_articles-<moment>.xlsx" in the export folder, with the log of the run. The
    // workbook; a failure is thrown once the log is closed.
    QString ExporterListeArticles();
    // The article of that code with its tariffs, for its printed sheet.
    void OuvrirFicheEdition(const QString& Code);
    // The articles with their tariffs that the list prints: its statement with the active-state
    // clause alone (Actifs as in the list's filter).
    void OuvrirListeEdition(int Actifs);

    bool NatureAUneSeuleActivite(const QString& CodeNature);
    // The code typed on the card replaces the placeholder on the article and its
    // tariffs.
    void AppliquerCodeArticle();
    // Writes the article, its tariffs and its initial stock in one transaction; a
    // refused row (its message shown) rolls it all back and ends the save
    // silently.
    void EcrireArticle();

    // The price chain, on the current tariff.
    void RecalculerTarifsArticle();
    void CalculDepuisMarge();
    void CalculDepuisPrixBrut();
    void CalculDepuisPrixNet();
    void CalculDepuisPrixRevient();
    int ProchainIdTarif();
    // The sales accounts offered for the current tariff's VAT code, by the
    // article's type.
    void RafraichirComptesVente();

    // Procedures of the article list.
    bool ArticleUtilise(const QString& Code);
    void SupprimerArticle(const QString& Code);
    void ActiverArticle(const QString& Code, bool Actif);
    void DupliquerArticle(const QString& Ancien, const QString& Nouveau);
    void ModifierCodeArticle(const QString& Ancien, const QString& Nouveau);
    void RecalculerTarifs();

    // What the margin calculator varies, from the start to the end value by the step.
    enum TModeCalculMarge { ParQuantite, ParPrixBrut, ParPrixNet, ParMargeBrute };
    // The entry error of the calculator, empty when none; SurDebut tells whether the start box is
    // the one at fault, else the end box.
    static QString ErreurCalculMarge(TModeCalculMarge Mode, const QString& De, const QString& A, double Pas, bool& SurDebut);
    // The rows of CdsCalculMarge, emptied first: one for each start + k × step not beyond the end,
    // priced on the current article row and tariff by the procedures of the price chain. A
    // procedure that fails ends the loop, the rows before it kept.
    void CalculerMarges(TModeCalculMarge Mode, double De, double A, double Pas);
    // The calculator's rows made empty, the table created the first time.
    void ViderCalculMarge();
    // The calculator's rows written under their headers as "export_calcul_tarif_article_" + the
    // article's code + ".xlsx" in the export folder, replacing a file of that name; Avancer is
    // told each row written. The file; a failure is thrown (ErreurEntreeSortie), nothing left in
    // place of the file.
    QString ExporterCalculMarge(const std::function<void(int Faits, int Total)>& Avancer);

    // The cost of the current tariff: the article's purchase price with a single
    // purchase price, else the tariff's own.
    double CoutTarif() const;
    // The rate of a VAT code of table TVA; false when the code is absent.
    bool TauxTVA(const QString& Code, double& Taux) const;
    // Reads again the lookups the card offers (types, units, eco-participations,
    // ...).
    void OuvrirListes();
    // Prices with 3 decimals or 2, margins and amounts with 2 (zero shows as a
    // dash).
    void FormatsPrix(bool TroisDecimales);

private:
    void DefinirArticles();
    void DefinirTarifs();
    void DefinirRequetes();
    void DefinirProcedures();

    void TblArticlesNewRecord(TDataSet& DataSet);
    void TblArticlesBeforePost(TDataSet& DataSet);
    void TblArticlesAfterPost(TDataSet& DataSet);
    void TblArticlesAfterScroll(TDataSet& DataSet);
    void TblArticlesCalcFields(TDataSet& DataSet);
    void TblArticlesTYPE_ARTValidate(TField& Sender);
    void TblArticlesFAMILLEValidate(TField& Sender);
    void TblArticlesSAP_CODE_NATUREValidate(TField& Sender);
    void TblArticlesSAP_CODE_ACTIVITEValidate(TField& Sender);
    void TblArtTarifNewRecord(TDataSet& DataSet);
    void TblArtTarifBeforePost(TDataSet& DataSet);
    void TblArtTarifCalcFields(TDataSet& DataSet);
    // Runs Ecrire, which writes the article with its tariffs in one transaction. The new tariffs
    // of an article already saved were numbered from the tariffs stored when they opened: when
    // another workstation gave one of those numbers meanwhile, they are numbered again past it and
    // written again.
    void EcrireSousNumerosTarifs(const std::function<void()>& Ecrire);

    // A refused check of the article: the message, the page and control of the
    // card, the abort.
    [[noreturn]] void RefusArticle(const QString& Message, int Page, const QString& Controle);
    [[noreturn]] void RefusArticleChamp(TField& Champ, int Page, const QString& Controle);
    void AllerA(int Page, const QString& Controle);
    // The figures a price routine writes after its procedure ran: charges and net
    // margin.
    void EcrireCharges(TStoredProc& Procedure);
    // The charges a procedure gave, each in whole euros: contributions, training, chamber fees.
    struct TCharges {
        double Cotisations, Formation, Chambre;
    };
    static TCharges LireCharges(TStoredProc& Procedure);
    void DefinirCalculMarge();
    void DefinirDetailVente();
    void DefinirVentesAnnuelles();
    // The frame of the article exports: their names, log texts and captions, and their headers.
    static TExportClasseur CadreExport(
        const QString& NomClasseur, const QString& NomLog, const QString& Operation, std::initializer_list<const char*> Entetes);
    TConditionsRecherche ConditionsListe() const;
    void AjouterLigneMarge(TModeCalculMarge Mode, double Valeur);
    // The net and gross prices ART_CALCUL_PRIX gave, to the decimals of the prices.
    void EcrirePrix();
    // The gross and net margins a procedure gave, to 2 decimals, and the net margin's colour.
    void EcrireMarges(TStoredProc& Procedure);
    void ColorerMargeNette();
    void ExecuterPrix(TStoredProc& Procedure, std::vector<std::pair<const char*, QVariant>> Entrees);
    double MontantEcoPart() const;
    QString Biens() const;
    double r(double Valeur) const;

    std::map<QString, double> tauxTVA_;
    std::map<QString, double> montantsEcoPart_;
};

inline TMdArticles* MdArticles = nullptr;
