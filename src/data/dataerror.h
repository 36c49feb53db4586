#pragma once
#include "base/apperror.h"

// An error of the data layer: missing fields, wrong state, rejected posts.
class DataError : public AppError {
public:
    using AppError::AppError;
};

// The database file could not be connected to at all; start-up cannot go on.
class ConnectionError : public DataError {
public:
    using DataError::DataError;
};
