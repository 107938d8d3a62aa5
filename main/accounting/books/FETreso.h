#pragma once
// The treasury book of a period: every line the caller hands it (the treasury data module's
// CdsTreso), with the totals of its groups, what the period carries in and the grand total of the
// treasury. One layout for its four members, which differ only by the data of TModeleTreso: their
// groups (account, month, both or none), the scope of their title, the pattern of their group
// totals and what colours a line's balance.

#include "QuickRep.h"

#include <QDate>
#include <QString>

class TDataSet;

struct TModeleTreso {
    // The preview's edition code.
    const char* Code;
    // A group per account (on NUM_BANQUE, or on MOIS_LIBAN under it); each account on a new page.
    bool ParCompte, CompteNouvellePage;
    // The month group's field, null without month group.
    const char* ChampMois;
    // The month's header comes again at the top of each page its month goes on to.
    bool MoisRepete;
    // The title names the one account shown instead of "Tous les postes de trésorerie".
    bool UnCompte;
    // Group totals written with the wide pattern "### ### ##0.00", else "### ##0.00;-### ##0.00".
    bool TotauxLarges;
    // A line's balance takes the colour of the book's result instead of its own sign.
    bool CouleurDuResultat;
    // The receipts' column before the expenses' one.
    bool RecettesAvant;
};

// All accounts by account and month ("T1"), by account ("T2"); one account by month ("T3"),
// without group ("T4").
extern const TModeleTreso ModeleTresoComptesMois, ModeleTresoComptes, ModeleTresoMois, ModeleTresoSimple;

class TFrmETreso {
public:
    // TotalRecettes and TotalDepenses: the period's receipts and expenses, all accounts together;
    // SoldeFinal is kept for the caller. Lignes outlives the layout.
    TFrmETreso(TDataSet& Lignes, const QDate& DateDebut, const QDate& DateFin, double TotalRecettes, double TotalDepenses, double SoldeFinal,
        bool NoirEtBlanc);
    // A member of the family; Compte and LibelleCompte name the account of a one-account member.
    TFrmETreso(const TModeleTreso& Modele, TDataSet& Lignes, const QString& Compte, const QString& LibelleCompte, const QDate& DateDebut,
        const QDate& DateFin, double TotalRecettes, double TotalDepenses, double SoldeFinal, bool NoirEtBlanc);
    TFrmETreso(const TFrmETreso&) = delete;
    TFrmETreso& operator=(const TFrmETreso&) = delete;
    virtual ~TFrmETreso();

    TQuickRep QrTreso;

    const TModeleTreso& Modele;
    const QString Compte, LibelleCompte;
    const QDate DateDebut, DateFin;
    const double TotalRecettes, TotalDepenses, SoldeFinal;
    const bool NoirEtBlanc;

    void QrTresoBeforePrint();
    void QRBand3BeforePrint();
    // The net of a group from its sums: receipts less expenses, whatever their signs, in every member.
    double SoldeGroupe(double Recettes, double Depenses) const;

protected:
    // The PDF member's smaller fonts and margins.
    void ReduirePourPdf();

private:
    struct TSommes {
        double Recettes = 0, Depenses = 0;
    };
    struct TPied;
    void ConstruireEntete();
    void ConstruireGroupes();
    void ConstruirePied(const TPied& Pied, TSommes& Sommes);
    void ConstruireResume();
    void CalculerInitial();

    TDataSet& lignes_;
    TSommes mois_, compte_;
    int titres_ = 0;
};
