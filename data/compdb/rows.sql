-- A component database for the tests of the component database library: two component types of
-- the model DIV and one of the standards DIV, components with several revisions (one type's
-- code 1 reaching a higher revision than the other's), values of all five kinds, a Double with
-- and without its exponent, and texts holding a quote and the word "and".

INSERT INTO _Info (Field, Text, DateFormat) VALUES
  ('DBVersion', 'V4.12', NULL),
  ('DBDate', '2024-03-18', 'yyyy-mm-dd'),
  ('Comment', 'Test rows', NULL);

INSERT INTO base_tblDIV (DIVCode, DIVName) VALUES (10, 'Standards'), (20, 'Model');

INSERT INTO base_tblComponentType (CompTypeCode, CompTypeName, CompTypeDescription, CompTypeVersion, CompTypeDate, DIVCode) VALUES
  (1, 'Restriction', 'Flow restrictions', '2.1', '2023-11-02', 20),
  (2, 'ValveAssembly', 'Control valve assemblies', '1.0', '2022-06-30', 20),
  (3, 'Unit', 'Units of measure', '3.0', '2021-01-12', 10);

INSERT INTO base_tblComponent (CompTypeCode, CompCode, CompName, CompActual, CompDescription) VALUES
  (1, 1, 'R-100', 1, 'Laminar flow element 100'),
  (1, 2, 'O''Brien orifice', 1, NULL),
  (1, 3, 'Sand filter', 0, 'Withdrawn'),
  (2, 1, 'V-1', 1, 'Solenoid valve'),
  (2, 5, 'V-5', 1, NULL),
  (3, 1, 'mbar', 1, 'Millibar');

INSERT INTO base_tblCompHist (CompTypeCode, CompCode, CompHistIndex, CompHistEditedBy, CompHistEditedOn, CompHistDescription) VALUES
  (1, 1, 0, 'jdoe', '2023-01-10 08:00:00', 'First issue'),
  (1, 1, 1, 'jdoe', '2023-06-21 14:30:00', 'Brass body'),
  (1, 1, 2, 'asmith', '2024-02-05 09:15:00', NULL),
  (1, 2, 0, 'asmith', '2023-03-03 10:00:00', NULL),
  (1, 3, 0, 'jdoe', '2022-09-01 11:00:00', NULL),
  (1, 3, 1, 'jdoe', '2022-10-01 11:00:00', 'Alloy changed'),
  (2, 1, 0, 'kmeyer', '2022-01-01 00:00:00', NULL),
  (2, 1, 1, 'kmeyer', '2022-02-01 00:00:00', NULL),
  (2, 1, 2, 'kmeyer', '2022-03-01 00:00:00', NULL),
  (2, 1, 3, 'kmeyer', '2022-04-01 00:00:00', NULL),
  (2, 1, 4, 'kmeyer', '2022-05-01 00:00:00', NULL),
  (2, 5, 0, 'kmeyer', '2022-05-01 00:00:00', NULL),
  (3, 1, 0, 'jdoe', '2021-01-12 00:00:00', NULL);

INSERT INTO comp_tblDoubleType (CompTypeCode, DoubleTypeCode, DoubleTypeName, DoubleTypeDescription) VALUES
  (1, 1, 'Diameter', 'Inner diameter [m]'),
  (1, 2, 'Length', 'Length [m]'),
  (2, 1, 'Kv', 'Flow coefficient [m3/h]');
INSERT INTO comp_tblDouble (CompTypeCode, CompCode, CompHistIndex, DoubleTypeCode, DoubleValue, DoubleExponent) VALUES
  (1, 1, 1, 1, 1.2, -3),
  (1, 1, 2, 1, 1.5, -3),
  (1, 1, 2, 2, 1.5, 3),
  (1, 2, 0, 1, 1, 3),
  (1, 3, 0, 2, 1.5, NULL),
  (1, 3, 1, 1, 0, 0),
  (2, 1, 4, 1, 2.5, -1);

INSERT INTO comp_tblNumberType (CompTypeCode, NumberTypeCode, NumberTypeName, NumberTypeDescription) VALUES
  (1, 1, 'Holes', 'Number of holes'),
  (2, 1, 'Seats', 'Number of seats');
INSERT INTO comp_tblNumber (CompTypeCode, CompCode, CompHistIndex, NumberTypeCode, NumberValue) VALUES
  (1, 1, 2, 1, 12),
  (1, 2, 0, 1, 1),
  (2, 1, 4, 1, 2);

INSERT INTO comp_tblStringType (CompTypeCode, StringTypeCode, StringTypeName, StringTypeDescription, StringTypeLength) VALUES
  (1, 1, 'Material', 'Body material', 30),
  (1, 2, 'FBUnit', 'Fieldbus unit text', 10),
  (2, 1, 'Material', 'Body material', 30);
INSERT INTO comp_tblString (CompTypeCode, CompCode, CompHistIndex, StringTypeCode, StringValue) VALUES
  (1, 1, 1, 1, 'Brass'),
  (1, 1, 2, 1, 'Stainless steel'),
  (1, 1, 2, 2, 'mbar'),
  (1, 2, 0, 1, 'Sand and gravel'),
  (1, 2, 0, 2, 'm3/h'),
  (1, 3, 1, 1, 'Smith''s alloy'),
  (2, 1, 4, 1, 'Brass');

INSERT INTO comp_tblBooleanType (CompTypeCode, BooleanTypeCode, BooleanTypeName, BooleanTypeDescription) VALUES
  (1, 1, 'Laminar', 'Flow is laminar');
INSERT INTO comp_tblBoolean (CompTypeCode, CompCode, CompHistIndex, BooleanTypeCode, BooleanValue) VALUES
  (1, 1, 2, 1, 1),
  (1, 2, 0, 1, 0);

INSERT INTO comp_tblDateType (CompTypeCode, DateTypeCode, DateTypeName, DateTypeDescription) VALUES
  (1, 1, 'Calibrated', 'Date of calibration');
INSERT INTO comp_tblDate (CompTypeCode, CompCode, CompHistIndex, DateTypeCode, DateValue) VALUES
  (1, 1, 2, 1, '2024-05-02'),
  (1, 2, 0, 1, '2023-03-01');
