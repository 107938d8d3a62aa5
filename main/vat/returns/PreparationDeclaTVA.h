#pragma once
// The record of the return being prepared, written before its preparation window opens.

class QDate;
class TMdDeclaTVA;
class TMdDeclaTVACA12;

// The CA3 record of the list's current return, read (Ouvrir) and created when it has none, or
// already in edit: its period, filing date, state, paid amount and balance from the list row, the
// periodicity, the totals of the last balance, and its boxes computed for the period on the
// company's basis; then posted, its checks applied, to be saved with the next save of the list
// row. Setting the dates runs none of their checks.
void PreparerDeclaration(TMdDeclaTVA& Module, bool Ouvrir, const QDate& DateDebut, const QDate& DateFin);
// The same for the CA12 record of the list's current return, its boxes by the CA12 module.
void PreparerDeclarationCA12(TMdDeclaTVA& Module, TMdDeclaTVACA12& ModuleCA12, bool Ouvrir, const QDate& DateDebut, const QDate& DateFin);
