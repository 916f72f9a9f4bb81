-- The model database: restrictions, restriction types, flow-conversion formula types and valve
-- assemblies. Version rows; the components come with the catalogues that read them.

INSERT INTO _Info (Field, Text, DateFormat) VALUES
  ('DBVersion', 'V4.12', NULL),
  ('DBDate', '2024-03-18', 'yyyy-mm-dd');

INSERT INTO base_tblDIV (DIVCode, DIVName) VALUES (20, 'Model');

-- Restrictions (type 300), restriction types (310) and flow-conversion formula types (350). The
-- restriction coefficients: the sensor flow m of a flow Q through d restriction units is
-- R1 * (Q / d) + R1 * A * (Q / d)^2 / viscosity with A = R3 * d^2 + R2; R4 is the number of units of
-- one restriction; MaxFlow is in kg/s (air).
INSERT INTO base_tblComponentType (CompTypeCode, CompTypeName, CompTypeDescription, CompTypeVersion, CompTypeDate, DIVCode) VALUES
  (300, 'Restriction', 'Restrictions', '1.0', '2024-03-18', 20),
  (310, 'RestrictionType', 'Kinds of restriction', '1.0', '2024-03-18', 20),
  (350, 'FormulaType', 'Flow-conversion formula types', '1.0', '2024-03-18', 20);

INSERT INTO base_tblComponent (CompTypeCode, CompCode, CompName, CompActual, CompDescription) VALUES
  (300, 1, 'DS-10', 1, 'Stack of 10 etched disks'),
  (300, 2, 'DS-40', 1, 'Stack of 40 etched disks'),
  (300, 3, 'CP-2', 1, 'Capillary tube 0.2 mm'),
  (300, 4, 'SF-40', 1, 'Sintered bronze filter 40 um'),
  (300, 5, 'DS-5', 0, 'Withdrawn: stack of 5 disks'),
  (310, 1, 'DS', 1, 'Disk stack'),
  (310, 2, 'CP', 1, 'Capillary'),
  (310, 3, 'SF', 1, 'Sintered filter'),
  (350, 1, 'LAM', 1, 'Laminar: the flow scales with the viscosity'),
  (350, 2, 'LAMIN', 1, 'Laminar with an inertia term'),
  (350, 3, 'CAP', 1, 'Capillary with entrance losses');

INSERT INTO base_tblCompHist (CompTypeCode, CompCode, CompHistIndex, CompHistEditedBy, CompHistEditedOn, CompHistDescription) VALUES
  (300, 1, 0, 'jdoe', '2023-02-01 09:00:00', NULL),
  (300, 2, 0, 'jdoe', '2023-02-01 09:00:00', NULL),
  (300, 3, 0, 'asmith', '2023-05-12 10:30:00', NULL),
  (300, 4, 0, 'asmith', '2023-05-12 10:30:00', NULL),
  (300, 4, 1, 'asmith', '2024-01-09 14:00:00', 'Finer grade'),
  (300, 5, 0, 'jdoe', '2021-07-01 08:00:00', NULL),
  (310, 1, 0, 'jdoe', '2023-01-10 08:00:00', NULL),
  (310, 2, 0, 'jdoe', '2023-01-10 08:00:00', NULL),
  (310, 3, 0, 'jdoe', '2023-01-10 08:00:00', NULL),
  (350, 1, 0, 'kmeyer', '2022-11-20 12:00:00', NULL),
  (350, 2, 0, 'kmeyer', '2022-11-20 12:00:00', NULL),
  (350, 2, 1, 'kmeyer', '2023-08-03 16:00:00', 'Inertia coefficient refitted'),
  (350, 3, 0, 'kmeyer', '2022-11-20 12:00:00', NULL);

INSERT INTO comp_tblDoubleType (CompTypeCode, DoubleTypeCode, DoubleTypeName, DoubleTypeDescription) VALUES
  (300, 1, 'R1', 'Sensor flow per restriction flow [-]'),
  (300, 2, 'R2', 'Quadratic restriction coefficient [m]'),
  (300, 3, 'R3', 'Quadratic restriction coefficient per unit squared [m]'),
  (300, 4, 'R4', 'Number of restriction units [-]'),
  (300, 5, 'MaxFlow', 'Largest flow of air [kg/s]'),
  (350, 1, 'Inertia', 'Weight of the inertia term [-]');
INSERT INTO comp_tblDouble (CompTypeCode, CompCode, CompHistIndex, DoubleTypeCode, DoubleValue, DoubleExponent) VALUES
  (300, 1, 0, 1, 1.25, -2), (300, 1, 0, 2, 1.6, -8), (300, 1, 0, 3, 0, 0), (300, 1, 0, 4, 10, 0), (300, 1, 0, 5, 2.5, -4),
  (300, 2, 0, 1, 1.25, -2), (300, 2, 0, 2, 1.6, -8), (300, 2, 0, 3, 0, 0), (300, 2, 0, 4, 40, 0), (300, 2, 0, 5, 1, -3),
  (300, 3, 0, 1, 5, -2), (300, 3, 0, 2, 4, -8), (300, 3, 0, 3, 1.2, -3), (300, 3, 0, 4, 1, 0), (300, 3, 0, 5, 4, -5),
  (300, 4, 0, 1, 8, -3), (300, 4, 0, 2, 2.5, -8), (300, 4, 0, 3, 0, 0), (300, 4, 0, 4, 1, 0), (300, 4, 0, 5, 2, -3),
  (300, 4, 1, 1, 7.5, -3), (300, 4, 1, 2, 2.8, -8), (300, 4, 1, 3, 0, 0), (300, 4, 1, 4, 1, 0), (300, 4, 1, 5, 1.8, -3),
  (300, 5, 0, 1, 1.25, -2), (300, 5, 0, 2, 1.6, -8), (300, 5, 0, 3, 0, 0), (300, 5, 0, 4, 5, 0), (300, 5, 0, 5, 1.25, -4),
  (350, 1, 0, 1, 0, 0), (350, 2, 0, 1, 0.12, 0), (350, 2, 1, 1, 0.15, 0), (350, 3, 0, 1, 0.35, 0);

INSERT INTO comp_tblStringType (CompTypeCode, StringTypeCode, StringTypeName, StringTypeDescription, StringTypeLength) VALUES
  (300, 1, 'Name', 'Name shown in lists', 30),
  (310, 1, 'Name', 'Name shown in lists', 30),
  (350, 1, 'Name', 'Name shown in lists', 30);
INSERT INTO comp_tblString (CompTypeCode, CompCode, CompHistIndex, StringTypeCode, StringValue) VALUES
  (300, 1, 0, 1, 'DS-10 disk stack'), (300, 2, 0, 1, 'DS-40 disk stack'), (300, 3, 0, 1, 'CP-2 capillary'),
  (300, 4, 0, 1, 'SF-40 filter'), (300, 4, 1, 1, 'SF-40 filter'), (300, 5, 0, 1, 'DS-5 disk stack'),
  (310, 1, 0, 1, 'Disk stack'), (310, 2, 0, 1, 'Capillary'), (310, 3, 0, 1, 'Sintered filter'),
  (350, 1, 0, 1, 'Laminar'), (350, 2, 0, 1, 'Laminar with inertia'), (350, 2, 1, 1, 'Laminar with inertia'),
  (350, 3, 0, 1, 'Capillary');
