#pragma once
// The VAT lines fixture with a recapitulative report's module on a basis, the program clock on
// 15 February 2025: the CA3 report opens on the first quarter, the CA12 one on the year 2025.

#include "Horloge.h"
#include "LignesTVAFixture.h"
#include "UClassesParam.h"

#include <memory>

template <class Module> struct RapportModuleFixture : LignesTVAFixture {
    void SetUp() override
    {
        HorlogeProgramme = [] { return QDateTime(QDate(2025, 2, 15), QTime(9, 0)); };
        LignesTVAFixture::SetUp();
        md = std::make_unique<Module>();
        md->OuvrirEntete();
        base("D");
    }
    void TearDown() override
    {
        md.reset();
        HorlogeProgramme = nullptr;
        LignesTVAFixture::TearDown();
    }

    // GESTION_TVA: "D" debits, "E" receipts.
    void base(const char* Gestion) { ParamGeneraux->SetGestionTVA(QString::fromLatin1(Gestion)); }
    // The report of the header's period computed into a fresh record.
    void calculer()
    {
        md->NouveauRapport();
        md->CalculRapport();
    }
    double caseRapport(const char* Champ) const { return md->Case(QString::fromLatin1(Champ)); }
    QString texte(const char* Champ) const { return md->CdsRapportTVA.FieldByName(QString::fromLatin1(Champ)).DisplayText().trimmed(); }

    std::unique_ptr<Module> md;
};
