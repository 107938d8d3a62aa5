#pragma once
// The screens' half of the spreadsheet exports, declared without widgets (FAttenteExport.cpp): the
// wait window of an export, shown for the object's lifetime with the items done out of Total, and
// the log of the run shown modally over the window the export started from.

#include <QPointer>
#include <QString>

#include <memory>

class TFrmAttenteFactures;

class TAttenteExport {
public:
    explicit TAttenteExport(int Total);
    ~TAttenteExport();
    TAttenteExport(const TAttenteExport&) = delete;
    TAttenteExport& operator=(const TAttenteExport&) = delete;

    void Avancer(int Faits);
    // The title of the window, above the bar.
    void Titrer(const QString& Titre);
    void MontrerLog(const QString& Log, const QString& Titre = QStringLiteral("Résultat de l'exportation"));

private:
    int total_;
    QPointer<QObject> origine_;
    std::unique_ptr<TFrmAttenteFactures> fenetre_;
};
