#pragma once
// The data module of the first-run wizard: the company tables as the wizard's windows edit them,
// with the first values of every new row, the reactions to three company columns, and the save
// that writes everything the wizard gathered in one transaction.

#include "QrSigma.h"
#include "VclDeriv.h"

#include <QObject>

// The wizard's activity window, while it exists: its activity choice and the SSI controls.
class TVueActivite {
public:
    virtual ~TVueActivite() = default;
    // 0 Artisan, 1 Commerçant, 2 Profession libérale, -1 none.
    virtual int ChoixCaisse() const = 0;
    virtual void ActiverSSI(bool CaseSSI, bool AnneeSSI) = 0;
};

class TMdParamEcran : public QObject {
    Q_OBJECT
public:
    explicit TMdParamEcran(QObject* owner = nullptr);
    ~TMdParamEcran() override;

    TVueActivite* FenetreActivite = nullptr;

    TSQuery TblEntreprise, QrPrefixe, QrParamGene, QrServPers, QrExercice, TblParam_Edt, QrParamTailleLogo, QrParamMEP;
    TSDataSource DsEntreprise, DsPrefixe, DsParamGene, DsServPers, DsExercice, DsParam_Edt, DsParamTailleLogo;
    TSQuery QrRechCP, QrListeVille, QrCodePostaux, QrTestCodeNAF;
    TSStoredProc SpSeuilsTVA;

    // The first window's opening: the four main tables into insert when empty, else into edit.
    void OuvrirDonnees();
    // Leaving the first window the first time: the print settings row posted into the cache, the
    // layout and logo size opened (a logo size row inserted when the table has none).
    void OuvrirEdition();
    // Puts the dataset into insert when its table is empty, into edit otherwise, unless it is
    // being edited already.
    static void InsererOuEditer(TDataSet& DataSet);

    // The communes of a postcode, or the postcodes of a town, starting with the typed text, into
    // the query given; the text is bound, never written into the statement. Gives the count.
    int RechercherParCodePostal(TSQuery& Requete, const QString& Texte);
    int RechercherParVille(TSQuery& Requete, const QString& Texte);

    // The save of the wizard's last step: the fiscal year of the current year (from a later
    // activity start) with the contribution period ('T' quarterly, 'M' monthly), the company row
    // posted, which writes everything, then the default VAT thresholds. False after the error
    // box when something could not be written; nothing is then written and a new call retries.
    bool Enregistrer(const QString& PeriodeCalcul);

    void TblEntrepriseNewRecord(TDataSet& DataSet);
    void QrParamGeneNewRecord(TDataSet& DataSet);
    void QrPrefixeNewRecord(TDataSet& DataSet);
    void QrServPersNewRecord(TDataSet& DataSet);
    void QrExerciceNewRecord(TDataSet& DataSet);
    void TblParam_EdtNewRecord(TDataSet& DataSet);
    void QrParamTailleLogoNewRecord(TDataSet& DataSet);
    void TblEntrepriseAfterPost(TDataSet& DataSet);

private:
    void DefinirDonnees();
    void PreparerExercice(const QString& PeriodeCalcul);
    void Appliquer();
};

inline TMdParamEcran* MdParamEcran = nullptr;
