#pragma once
// What the article list's print button runs once it has chosen: the article sheet or the list of
// the articles, on the module the list opened for print, printed or previewed under its code.

#include <QString>

class TMdArticles;

void ImprimerArticles(TMdArticles& Module, bool Fiche, const QString& Code);
