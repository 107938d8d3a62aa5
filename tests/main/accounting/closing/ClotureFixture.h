#pragma once
// Two fiscal years, 2025 and 2026, with 2026 the current one, accounting lines of 2025 written
// straight into the table, and the clock of the program on 15 January 2026.

#include "ParametersFixture.h"

#include <QDate>

using Kind = ScriptedMessages::Kind;

struct ClotureFixture : ParametersFixture {
    void SetUp() override;
    void TearDown() override;

    static inline const QDate Jour{2026, 1, 15};

    // One line of an entry, of 2025 unless told.
    void ligne(int Id, int Ordre, const QDate& Date, const QString& Compte, double Debit, double Credit, int Exercice = 1);
    // A sale, an expense and a purchase of fixed assets of 2025, balanced entries.
    void lignesDeLAnnee();
    // The validation date of each line of 2025 other than the closing entry, by entry.
    QList<QDate> validations();
    QString cloture(int Id)
    {
        return valeur(QStringLiteral("SELECT EX_CLOTURE FROM EXERCICES WHERE ID = :ID"), {{QStringLiteral("ID"), Id}}).toString();
    }
    int lignesCloture() { return valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE JOURNAL = 'RP'")).toInt(); }
};
