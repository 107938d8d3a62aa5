#pragma once
// The trial balances' data: the movements of the period summed by account (and, for the
// subsidiary balance, by line label, and with the detail by customer and supplier), each row's
// debit or credit balance, the sums by class and the totals the layout prints. The general and
// the subsidiary balances differ only by the data of their kind.

#include "EnteteRapport.h"
#include "MGrandLivre.h"

#include <functional>

struct TGenreBalance {
    const char* Nom; // of the module
    const char* ColonneDefaut; // its default preset in PARAM_GENE_APPLI
    const char* Titre; // of the layout
    const char* TitreTotal; // of its summary
    const char* Fichier; // start of the PDF's name
    const char* Code; // its edition code
    bool Auxiliaire; // customer and supplier accounts only, by line label
};

extern const TGenreBalance BalanceGenerale;
extern const TGenreBalance BalanceAuxiliaire;

class TMdBalance : public TMdRapportPeriode {
    Q_OBJECT
public:
    explicit TMdBalance(const TGenreBalance& Genre, QObject* owner = nullptr);
    ~TMdBalance() override;

    const TGenreBalance& Genre;
    // The sums by account (QrBalanceGenerale, QrBalanceAuxiliaire) and by customer and supplier
    // too (QrBalanceAuxiliaireD).
    TSQuery QrBalance;
    TSQuery QrBalanceDetail;
    TClientDataSet CdsBalance;

    double TotalDebit = 0, TotalCredit = 0, TotalSoldeDebit = 0, TotalSoldeCredit = 0, Resultat = 0;
    QHash<int, TSommes> SommesClasses;

    // Fills CdsBalance; false when the period has no line. Avancement receives the share done.
    bool Calculer(const QDate& Debut, const QDate& Fin, bool Detail = false, const std::function<void(int)>& Avancement = {});
};

// The module of the run under way, for the preview's PDF.
inline TMdBalance* MdBalance = nullptr;
