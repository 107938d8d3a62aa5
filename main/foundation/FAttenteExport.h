#pragma once
// The screens' half of the spreadsheet exports' wait window.

#include "AttenteExport.h"

#include <QPointer>

#include <memory>

class TFrmAttenteFactures;

class TFenetreAttenteExport : public TAttenteExport {
public:
    explicit TFenetreAttenteExport(int Total);
    ~TFenetreAttenteExport() override;

    void Avancer(int Faits) override;
    void Titrer(const QString& Titre) override;
    void MontrerLog(const QString& Log, const QString& Titre) override;

private:
    int total_;
    QPointer<QObject> origine_;
    std::unique_ptr<TFrmAttenteFactures> fenetre_;
};
