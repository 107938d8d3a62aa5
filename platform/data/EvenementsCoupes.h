#pragma once
// Switches handlers off for the life of the object, so that a routine that writes several linked
// values (a default, a copy, a recomputation) does not set their own rules going; they come back
// even when the routine fails.

#include "DataSet.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

// The validators of some fields of a dataset.
class TValidateursCoupes {
public:
    TValidateursCoupes(TDataSet& DataSet, std::initializer_list<const char*> Champs)
    {
        for (const char* nom : Champs) {
            TField& champ = DataSet.FieldByName(QLatin1StringView(nom));
            coupes_.emplace_back(&champ, std::exchange(champ.OnValidate, nullptr));
        }
    }
    ~TValidateursCoupes()
    {
        for (auto& [champ, validateur] : coupes_)
            champ->OnValidate = std::move(validateur);
    }
    TValidateursCoupes(const TValidateursCoupes&) = delete;
    TValidateursCoupes& operator=(const TValidateursCoupes&) = delete;

private:
    std::vector<std::pair<TField*, std::function<void(TField&)>>> coupes_;
};

// One handler, a dataset event (BeforePost, AfterPost ...) or a field's.
template <class Handler> class TEvenementCoupe {
public:
    explicit TEvenementCoupe(Handler& Evenement)
        : evenement_(Evenement)
        , garde_(std::exchange(Evenement, nullptr))
    {
    }
    ~TEvenementCoupe() { evenement_ = std::move(garde_); }
    TEvenementCoupe(const TEvenementCoupe&) = delete;
    TEvenementCoupe& operator=(const TEvenementCoupe&) = delete;

private:
    Handler& evenement_;
    Handler garde_;
};
