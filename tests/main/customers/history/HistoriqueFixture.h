#pragma once
// The history's ground: the layouts' company and year 2024 (liable to VAT, 20 % on code 03), and
// its customer C0001 "ACME" with the customer module and the history computed for it.

#include "EditionFixture.h"
#include "MClient.h"
#include "MHistoriqueClient.h"

#include <memory>

struct Historique : Edition {
    static inline const QString Acme = QStringLiteral("C0001");

    void SetUp() override;
    void TearDown() override;

    // A document of ACME dated that day, of one line quantity × price excluding VAT at 20 %; its
    // header's columns replaced by Entete.
    void piece(const QString& Num, const QString& Type, const QDate& Date, double Quantite, double Prix, const ParametresSql& Entete = {});
    // The customer's documents of the acceptance: quote 1 000, order 500, draft invoice 300,
    // validated unpaid invoice 200, invoice 1 000 paid on 10/03/2024, credit note 50 not refunded.
    void documentsAcme();
    // A receipt of ACME for a document, dated that day, including VAT and of VAT.
    void recette(int Id, const QString& Num, const QString& Type, const QDate& Date, double Ttc, double Tva,
        const QString& TypeRecette = QStringLiteral("RECETTE"));

    // The history computed for ACME; false when it found nothing.
    bool calculer(const QDate& Debut, const QDate& Fin, bool NonReglees = false);
    // The dashboard's figure as the window shows it.
    QString figure(const char* Champ) const;
    // The sum excluding VAT, in cents, of the lines of ACME's documents the condition on F
    // (FACTDEV) selects.
    long long somme(const QString& Condition);

    std::unique_ptr<TMdClient> clients;
    std::unique_ptr<TMdHistoriqueClient> histo;
    double solde = 0;
};
