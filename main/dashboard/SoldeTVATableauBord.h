#pragma once
// The VAT of the accounting page: what the company's returns give for a period, collected and
// deductible, under its regime and basis. The shell fills it with the return modules; unset, or
// without a return for the regime, the page shows no VAT figures.

#include <QDate>

#include <functional>
#include <optional>

struct TSoldeTVA {
    double Collectee = 0, Deductible = 0;
};

inline std::function<std::optional<TSoldeTVA>(const QDate& Debut, const QDate& Fin)> SoldeTVATableauBord;
