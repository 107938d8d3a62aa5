#pragma once
// The opened-company fixture of the CA3 preparation window: a company liable to VAT under the
// normal regime, quarterly, on the debits basis, 2025 open, the program clock on 15 June 2025; the
// CA3 module with a return prepared as the VAT returns window prepares it, and a returns window
// that records what the preparation window writes into it.

#include "MDeclaTVA.h"
#include "OpenedCompanyFixture.h"
#include "VueDeclarationsTVA.h"

#include <QDate>
#include <QStringList>

#include <memory>

inline const QDate DebutT1(2025, 1, 1);
inline const QDate FinT1(2025, 3, 31);

// The returns window as far as the preparation window sees it.
struct DeclarationsEnregistrees : TVueDeclarationsTVA {
    void ActualiserDeclarations() override { ++actualisations; }
    void EcrireEntete(const QString& Entete, const QString& TVADue, const QString& Collectee, const QString& Deductible, const QString& ReportCredit,
        const QString& Periode) override
    {
        entete = {Entete, TVADue, Collectee, Deductible, ReportCredit, Periode};
    }
    void EcrireAcomptes(const QString&) override { }

    int actualisations = 0;
    QStringList entete;
};

struct DeclaTVACA3Fixture : OpenedCompanyFixture {
    void lignesDeDepart() override;
    void SetUp() override;
    void TearDown() override;

    // No line, no return, and a new module: the next case of a table starts afresh.
    void recommencer();
    // The VAT basis, "D" or "E", of the general parameters.
    void gestion(const QString& Gestion);
    // A line of an entry of its own on that account with that VAT code (purchase side when
    // Achat), balanced on the customers' account; undeclared.
    void ligne(const QString& Compte, const QString& Code, double Debit, double Credit, double Base, const QDate& Date = QDate(2025, 2, 15),
        bool Achat = false);
    // A sale of that base at 20 % and its tax, and a purchase's deductible VAT.
    void vente(double Base, const QDate& Date = QDate(2025, 2, 15));
    void achat(double Tva, const QDate& Date = QDate(2025, 2, 15));
    // A declared return before the one prepared, with its carried credit and its refund.
    void precedente(int Id, double Case27, double Rembourse);
    // Return Id of that period prepared as the returns window does: its list row current, its
    // balance computed, its boxes row (the saved one when there is one) written and posted, its
    // payment rows open.
    void preparer(int Id, const QDate& Debut = DebutT1, const QDate& Fin = FinT1);
    // A box of the prepared record.
    void fixer(const char* Champ, double Valeur);
    double champ(const char* Champ) const;

    std::unique_ptr<TMdDeclaTVA> md;
    DeclarationsEnregistrees declarations;

private:
    int prochaine_ = 1;
};
