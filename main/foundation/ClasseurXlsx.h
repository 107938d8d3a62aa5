#pragma once
// A workbook of one sheet written as .xlsx, row after row: cells of text and of numbers. It is
// written beside its file and takes the file's place only once whole, so that an export that
// fails leaves no workbook that looks finished, and one of that name already there stays as it was.

#include <QString>
#include <QTemporaryFile>

struct lxw_workbook;
struct lxw_worksheet;

class TClasseurXlsx {
public:
    // The workbook that Enregistrer puts at Fichier, whose folder exists. A failure is thrown
    // (ErreurEntreeSortie), here as by every member.
    explicit TClasseurXlsx(const QString& Fichier);
    // A workbook not saved is thrown away.
    ~TClasseurXlsx();
    TClasseurXlsx(const TClasseurXlsx&) = delete;
    TClasseurXlsx& operator=(const TClasseurXlsx&) = delete;

    // Rows from 0 are written in their order, and the cells of a row from left to right: a row
    // once left is on disk. An empty text leaves its cell empty.
    void Texte(int Ligne, int Colonne, const QString& Valeur);
    void Nombre(int Ligne, int Colonne, double Valeur);

    // Writes the workbook and puts it in place of Fichier, replacing a file of that name.
    void Enregistrer();

private:
    [[noreturn]] void Echec(const QString& Cause) const;
    void Verifier(int Erreur, int Ligne, int Colonne) const;

    QString fichier_;
    QTemporaryFile travail_;
    lxw_workbook* classeur_ = nullptr;
    lxw_worksheet* feuille_ = nullptr;
};
