#pragma once
// The VAT fixture with the CA12 module of the pair, a company on the simplified regime, and the
// CA12 record of a return opened in insert for its boxes.

#include "DeclaTVAFixture.h"
#include "MDeclaTVACA12.h"

inline const QDate Debut2025(2025, 1, 1);
inline const QDate Fin2025(2025, 12, 31);

struct DeclaCA12Fixture : DeclaTVAFixture {
    void lignesDeDepart() override;
    void SetUp() override;
    void TearDown() override;

    // The basis the company keeps: "D" debits, "E" receipts.
    virtual QString gestion() const { return QStringLiteral("D"); }
    // The return Id listed "En cours" for its year, the list on it, its CA12 record in insert.
    void ouvrir(int Id, const QDate& Debut = Debut2025, const QDate& Fin = Fin2025);
    // The same, its boxes computed on the company's basis.
    void calculer(int Id, const QDate& Debut = Debut2025, const QDate& Fin = Fin2025);
    // A CA12 record of that ID stored with those columns.
    void ca12(int Id, const TCases& Colonnes);
    // A deposit dated that day with what it paid and what it leaves.
    void acompte(int Id, const QDate& Jour, double Paye, double Reste);
    // A line of 2025 on that account with that VAT code, of a purchase when Achat.
    void ligne(const char* Compte, const char* Code, double Debit, double Credit, double Base = 0, int Achat = 0);
    double c12(const char* Nom) const;
    void ecrire(const char* Nom, double Valeur);

    std::unique_ptr<TMdDeclaTVACA12> md12;
};
