-- Previous readings of the real-time monitors, kept in the STATSPACK owner's schema so that each
-- monitor shows the change since its last sample.
create table orx_prev_val (
  mon_name varchar2(100) not null,
  stat_name varchar2(100) not null,
  value number,
  sample_time date,
  constraint orx_prev_val_pk primary key (mon_name, stat_name)
);
