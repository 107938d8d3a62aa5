#pragma once
// What a sales document written straight into its tables lacks for its posting: each line's sales
// account (its VAT code's account of services) and the header's totals.

#include "BaseFixture.h"

void VenteComptabilisable(BaseFixture& Fixture, const QString& Num, const QString& Type, double Ht, double Tva);
