--| Statements captured by AWR in the interval, most elapsed time first: elapsed and CPU seconds, executions,
--| elapsed seconds per execution and the statement's share of the instance's DB time. A statement high on
--| elapsed time but low on CPU spends its time waiting (I/O, locks); one with a large share of DB time is
--| the first to tune.
select s.sql_id,
       s.elapsed / 1000000 "Elapsed Time (s)",
       s.executions "Executions",
       s.cpu / 1000000 "CPU Time (s)",
       decode(s.executions, 0, 0, s.elapsed / s.executions / 1000000) "Elapsed Time / Exec (s)",
       decode(d.db_time, 0, 0, 100 * s.elapsed / d.db_time) "Percent of Total DB Time",
       'Module: ' || s.module "SQL Module",
       nvl(dbms_lob.substr(t.sql_text, 4000, 1), 'SQL Text Not Available') "SQL Statement"
  from (select sql_id,
               sum(elapsed_time_delta) elapsed,
               sum(cpu_time_delta) cpu,
               sum(executions_delta) executions,
               max(module) module
          from dba_hist_sqlstat
         where dbid = :pDbId
           and instance_number = :pInstNum
           and snap_id > :pBgnSnap
           and snap_id <= :pEndSnap
         group by sql_id) s,
       dba_hist_sqltext t,
       -- DB time is in microseconds, as is elapsed_time_delta.
       (select {pkg}.getDBTime(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) db_time from dual) d
 where t.dbid (+) = :pDbId
   and t.sql_id (+) = s.sql_id
 order by s.elapsed desc nulls last, s.sql_id
