--| The system metrics (rates such as logical reads, redo or user calls per second) over the snapshots
--| of the interval: the lowest and highest value any snapshot period saw and the average across
--| them, in metric name order. A maximum far above the average shows a burst worth finding in time.
select n.metric_name,
       n.metric_unit "Metric Unit",
       min(s.minval) "Minimum",
       max(s.maxval) "Maximum",
       sum(s.average * s.intsize) / sum(s.intsize) "Average"
  from dba_hist_sysmetric_summary s, dba_hist_metric_name n
 where n.dbid = s.dbid
   and n.group_id = s.group_id
   and n.metric_id = s.metric_id
   and s.snap_id > :pBgnSnap
   and s.snap_id <= :pEndSnap
   and s.dbid = :pDbId
   and s.instance_number = :pInstNum
 group by n.metric_name, n.metric_unit
having sum(s.intsize) > 0
 order by n.metric_name
