#pragma once
// The printed turnover by customer ("CL") and by payment mode ("MO"): the lines of their module
// by amount descending, with each line's share of the period's receipts.

#include "FEditionCaisse.h"

class TDataSet;

class TFrmECAClient : public TFrmEditionCaisse {
public:
    // Debut and Fin as the dialog's fields show them.
    TFrmECAClient(TDataSet& Lignes, const QString& Debut, const QString& Fin, bool NoirEtBlanc);
};

class TFrmECAModPai : public TFrmEditionCaisse {
public:
    TFrmECAModPai(TDataSet& Lignes, const QString& Debut, const QString& Fin, bool NoirEtBlanc);
};

// The PDF members: the same in larger type.
class TFrmECAClientPDF : public TFrmECAClient {
public:
    TFrmECAClientPDF(TDataSet& Lignes, const QString& Debut, const QString& Fin, bool NoirEtBlanc);
};

class TFrmECAModPaiPDF : public TFrmECAModPai {
public:
    TFrmECAModPaiPDF(TDataSet& Lignes, const QString& Debut, const QString& Fin, bool NoirEtBlanc);
};
