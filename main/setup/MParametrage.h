#pragma once
// The data module of the settings window: one cached dataset per settings table, with the company
// record as the master of them all. Any change in a secondary dataset puts the company record into
// edit mode; posting the company record runs every check of the settings and then writes all the
// pending changes in one transaction, refreshes the parameter objects and the document folders.

#include "QrSigma.h"
#include "VclDeriv.h"

#include <QObject>

#include <memory>

class TTransactionGuard;
class TVueParametrage;
struct TValeursCotisations;

class TMdParametrage : public QObject {
    Q_OBJECT
public:
    explicit TMdParametrage(QObject* owner = nullptr);
    ~TMdParametrage() override;

    // The settings window while it is open, else null.
    TVueParametrage* Vue = nullptr;
    // The password was ticked, unticked or typed since the window opened.
    bool MdpModifie = false;
    // The kind of initial turnover ("S" services, "B" goods) the user agreed to reset, empty if none.
    QString ReinitCA;

    TSQuery TblEntreprise;
    TSDataSource DsEntreprise;
    TSQuery QrPrefixe, QrParamGene, TblParam_Edt, QrParamImp, QrParamMEP, QrParamTailleLogo, QrParamScan, QrCAPE, QrServPers, QrCouleurFact,
        QrEntites, QrLanguage, QrExercice, QrTVAdefaut, QrTVADefaut_2;
    TSDataSource DsPrefixe, DsParamGene, DsParam_Edt, DsParamImp, DsParamMEP, DsParamTailleLogo, DsParamScan, DsCAPE, DsServPers, DsCouleurFact,
        DsEntites, DsLanguage, DsExercice;
    TSQuery QrTVA, QrLibNAF, QrTestCodeNAF, QrRechCP, QrCodePostaux, QrListeVille, QrIntervenant, QrRechBiensInitCA, QrRechServInitCA, QrPeriodeTVA,
        QrPeriode, QrDeclaTVA, QrTransfertCompta, QrRechCodeLang, QrRechEntite, QrVerifSuppEntite, QrVerifSuppEntite2, QrVerifSuppEntite3;
    TSStoredProc SpMajEntRaisoc, SpSeuilsTVA, SpTauxAccre, SpRechBiens, SpRechServ;

    // Opens what the window edits and reads, and puts the company record into edit mode.
    void Ouvrir();
    // The datasets whose pending changes a save writes, in the order they are written.
    std::vector<TDataSet*> DonneesEnregistrees() const;
    // Abandons every pending change of the settings and rolls the transaction back; the company
    // object takes back the activity it had when the window opened.
    void AnnulerSaisie();
    // The contribution rates recomputed for the activity being entered, in the settings' own
    // transaction: the save writes in it and commits it, a cancelled entry rolls it back. The
    // first recomputation of the entry opens it. A database error rolls it back and travels on.
    void RecalculerTaux(const TValeursCotisations& Valeurs);

    // Deletes the current entity in the cached changes after the confirmation the general
    // parameters ask for; refused, with its message, while a document, a purchase or a payment
    // schedule records its name. True when the row was deleted.
    bool SupprimerEntite();
    // Deletes the current language in the cached changes, after the confirmation.
    bool SupprimerLangue();

    void TblEntrepriseBeforePost(TDataSet& DataSet);
    void TblEntrepriseAfterPost(TDataSet& DataSet);
    void TblEntrepriseAfterScroll(TDataSet& DataSet);
    void TblEntrepriseNewRecord(TDataSet& DataSet);
    void TblParam_EdtNewRecord(TDataSet& DataSet);
    void QrEntitesNewRecord(TDataSet& DataSet);

private:
    void DefinirDonnees();
    void DefinirRecherches();
    void Propager();
    void Ecrire(TDataSet& DataSet, const char* Colonne, const QVariant& Valeur);
    // The checks run before the company record is posted, split by page of the window.
    void ControlerCoordonnees();
    void ControlerImmatriculation();
    void ControlerActivite();
    void ControlerCoherenceCA();
    void ControlerTVA();
    void ControlerAssurance();
    void ControlerCodesClients();
    void ControlerCouleurs();
    void ControlerCAPE();
    void ControlerServicesPersonne();
    void ControlerMotDePasse();
    void ControlerSauvegardeEtEdition();
    void FinaliserControles();
    [[noreturn]] void Refuser(const QString& Page, const QString& Controle, const QString& Message = {});
    bool Coche(const char* Controle) const;
    int Choix(const char* Controle) const;
    // Resets the initial turnover of the kind the activity no longer has, once the save is written.
    void ReinitialiserCA();
    void RenommerEntites();
    void EcrireDossiers();

    // The activity of the company object when the entry began.
    int activiteDepart_ = -1;
    std::unique_ptr<TTransactionGuard> transaction_;
};

inline TMdParametrage* MdParametrage = nullptr;
