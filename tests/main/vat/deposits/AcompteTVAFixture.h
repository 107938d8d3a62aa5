#pragma once
// The VAT lines fixture with the deposit module: fiscal years 2024 and 2025.

#include "DeclaTVAFixture.h"
#include "MDeclaTVA_ACPT.h"

using TRemplissage = std::vector<std::pair<const char*, double>>;

struct AcompteTVAFixture : DeclaTVAFixture {
    void SetUp() override;
    void TearDown() override;

    // The CA12 return of year Annee stored with those lines 57 and 52.
    void ca12(int Annee, double Case57, double Case52);
    // A new deposit of that month begun, its boxes from the previous year's return.
    void nouveau(int Mois, int Annee = 2025);
    // A new deposit of that month with box 01, declared on the 10th.
    void declarer(int Mois, int Annee, double Case01);
    // A payment, or a refund, of the current deposit typed and saved; the messages of a refusal.
    QStringList regler(double Montant, const QDate& Jour, bool Remboursement = false, const char* Mode = "CHQ");
    // The boxes given, in that order, as the user types them; the messages of the refusals.
    QStringList saisir(const TRemplissage& Cases);
    double box(const char* Nom) const;
    QVariant stocke(const char* Colonne);

    std::unique_ptr<TMdDeclaTVA_ACPT> acpt;
};
