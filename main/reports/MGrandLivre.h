#pragma once
// The general ledger's data: the accounting lines of the period by class and account, each with
// its label and the running balance of its account, and the sums its layout prints. The labels'
// look-ups are joins of the source query and caches read once per run.

#include "EnteteRapport.h"

#include <QHash>

#include <functional>

class TMdGrandLivre : public TMdRapportPeriode {
    Q_OBJECT
public:
    explicit TMdGrandLivre(QObject* owner = nullptr);
    ~TMdGrandLivre() override;

    TSQuery QrAchat;
    TSQuery QrLienAchatEcr;
    TSQuery QrAchatDetail;
    TSQuery QrClients;
    TSQuery QrFournisseurs;
    TClientDataSet CdsGrandLivre;

    double TotalDebit = 0;
    double TotalCredit = 0;
    QHash<QString, TSommes> SommesComptes;
    QHash<int, TSommes> SommesClasses;

    // Fills CdsGrandLivre with the lines of the period; false when there is none. Avancement
    // receives the share done, 30 to 100.
    bool Calculer(const QDate& Debut, const QDate& Fin, const std::function<void(int)>& Avancement = {});
};

// The module of the run under way, for the preview's PDF.
inline TMdGrandLivre* MdGrandLivre = nullptr;
