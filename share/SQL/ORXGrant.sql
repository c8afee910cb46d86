-- Run as SYS: what the STATSPACK owner needs for the real-time monitor package ORXMON.
grant select on v_$filestat to perfstat;
grant select on v_$statname to perfstat;
grant select on v_$sesstat to perfstat;
grant select on v_$datafile to perfstat;
grant select on dba_free_space to perfstat;
grant select on dba_data_files to perfstat;
grant select on dba_tablespaces to perfstat;
