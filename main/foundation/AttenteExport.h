#pragma once
// The wait window of a spreadsheet export as the business layer sees it: shown for the object's
// lifetime with the items done out of its total, and the log of the run shown modally over the
// window the export started from. The window registry makes one (Fenetres::AttendreExport).

#include <QString>

class TAttenteExport {
public:
    TAttenteExport() = default;
    virtual ~TAttenteExport() = default;
    TAttenteExport(const TAttenteExport&) = delete;
    TAttenteExport& operator=(const TAttenteExport&) = delete;

    virtual void Avancer(int Faits) = 0;
    // The title of the window, above the bar.
    virtual void Titrer(const QString& Titre) = 0;
    virtual void MontrerLog(const QString& Log, const QString& Titre) = 0;
};
