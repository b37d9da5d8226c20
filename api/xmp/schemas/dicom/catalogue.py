# The managed namespace Zorvik.Imaging.Xmp.Schemas.Dicom: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Schemas.Dicom",
    "enumerations": [
    ],
    "types": [
        {
            # Dates, times and the series number pass as text; add_value is the package base's.
            "name": "DicomPackage",
            "code": "6BB8E821",
            "kind": "class",
            "base": "XmpPackage",
            "converters": "none",
            "builtins": "class",
            "protocols": ["iterable"],
            "iter_slot": "iterable",
            "entry_count": 20,
            "entries": [
                ("ctor_000_DicomPackage", "handle", ()),
                ("call_000_SetEquipmentInstitution", "void", ("self", "string")),
                ("call_000_SetEquipmentManufacturer", "void", ("self", "string")),
                ("call_000_SetPatientBirthDate", "void", ("self", "string")),
                ("call_000_SetPatientId", "void", ("self", "string")),
                ("call_000_SetPatientName", "void", ("self", "string")),
                ("call_000_SetPatientSex", "void", ("self", "string")),
                ("call_000_SetSeriesDateTime", "void", ("self", "string")),
                ("call_000_SetSeriesDescription", "void", ("self", "string")),
                ("call_000_SetSeriesModality", "void", ("self", "string")),
                ("call_000_SetSeriesNumber", "void", ("self", "string")),
                ("call_000_SetStudyDateTime", "void", ("self", "string")),
                ("call_000_SetStudyDescription", "void", ("self", "string")),
                ("call_000_SetStudyId", "void", ("self", "string")),
                ("call_000_SetStudyPhysician", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_DicomPackage", "params": []},
            ],
            "methods": [
                {"python": "set_equipment_institution", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetEquipmentInstitution", "params": [("equipment_institution", "string")], "result": "none"},
                 ],
                },
                {"python": "set_equipment_manufacturer", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetEquipmentManufacturer", "params": [("equipment_manufacturer", "string")], "result": "none"},
                 ],
                },
                {"python": "set_patient_birth_date", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetPatientBirthDate", "params": [("patient_birth_date", "string")], "result": "none"},
                 ],
                },
                {"python": "set_patient_id", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetPatientId", "params": [("patient_id", "string")], "result": "none"},
                 ],
                },
                {"python": "set_patient_name", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetPatientName", "params": [("patient_name", "string")], "result": "none"},
                 ],
                },
                {"python": "set_patient_sex", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetPatientSex", "params": [("patient_sex", "string")], "result": "none"},
                 ],
                },
                {"python": "set_series_date_time", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetSeriesDateTime", "params": [("series_date_time", "string")], "result": "none"},
                 ],
                },
                {"python": "set_series_description", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetSeriesDescription", "params": [("series_description", "string")], "result": "none"},
                 ],
                },
                {"python": "set_series_modality", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetSeriesModality", "params": [("series_modality", "string")], "result": "none"},
                 ],
                },
                {"python": "set_series_number", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetSeriesNumber", "params": [("series_number", "string")], "result": "none"},
                 ],
                },
                {"python": "set_study_date_time", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetStudyDateTime", "params": [("study_date_time", "string")], "result": "none"},
                 ],
                },
                {"python": "set_study_description", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetStudyDescription", "params": [("study_description", "string")], "result": "none"},
                 ],
                },
                {"python": "set_study_id", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetStudyId", "params": [("study_id", "string")], "result": "none"},
                 ],
                },
                {"python": "set_study_physician", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetStudyPhysician", "params": [("study_physician", "string")], "result": "none"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
    ],
}
