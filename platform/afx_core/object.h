// The root of the framework's classes: anything a CObList holds.
#pragma once

class CObject {
public:
    virtual ~CObject();

protected:
    CObject() = default;
    // Copying stays open to derived classes that are values, such as the exceptions.
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};
